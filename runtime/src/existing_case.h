#pragma once
// Windows names ignore case: a path's parts are looked up in what exists
// without regard to case.
#include <string>
#include <vector>

#include "folder_name_index.h"

namespace rt::detail {

// `names` below `root`, as written.
std::string joined_names(const std::string& root, const std::vector<std::string>& names);

struct ExistingPath {
    std::string path;
    // Whether something (a link counts) stood at `path` when it was looked up.
    bool exists;
};

// The native path of `names` below `root`, each name taken as it exists:
// as written when that exists, else the one existing name of its folder
// that differs only in case (of several, the first in byte order). A name
// that matches nothing, and every name after it, stays as written, so a new
// name is created as given. Only names read from a folder replace names,
// never "." or "..", so the path stays below `root`. A path that exists as
// written costs a single lstat and no folder read; a name that does not is
// looked up in `folders`, after one look at its folder that the index
// reuses.
ExistingPath with_existing_case(const std::string& root, std::vector<std::string> names, FolderNameIndex& folders);

}  // namespace rt::detail
