#pragma once
// Opening a file named in the programs' path space with the fewest looks:
// a path that exists as written is opened at once, and only one that does
// not is looked up for names that differ in case.
#include <string>
#include <string_view>

#include "runtime/path_space.h"

namespace rt::detail {

// open(2) of `windows_path` with `flags`: the descriptor, or -1 with errno.
// `native` is the path opened (or tried last). Throws what to_native throws.
int open_in_path_space(const PathSpace& paths, std::string_view windows_path, int flags, std::string& native);

}  // namespace rt::detail
