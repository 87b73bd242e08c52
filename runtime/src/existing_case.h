#pragma once
// Windows names ignore case: a path's parts are looked up in what exists
// without regard to case.
#include <string>
#include <vector>

#include "folder_name_index.h"

namespace rt::detail {

// The native path of `names` below `root`, each name taken as it exists:
// as written when that exists, else the one existing name of its folder
// that differs only in case (of several, the first in byte order). A name
// that matches nothing, and every name after it, stays as written, so a new
// name is created as given. Only names read from a folder replace names,
// never "." or "..", so the path stays below `root`. A path that exists as
// written costs a single lstat and no folder read; a name that does not is
// looked up in `folders`.
std::string with_existing_case(const std::string& root, std::vector<std::string> names, FolderNameIndex& folders);

}  // namespace rt::detail
