#pragma once
// The registered file types as the registry would list them: the ".ext"
// keys of the shared-mime-info globs2 files.
#include <string>
#include <string_view>
#include <vector>

namespace plat {

// The ".ext" names of the simple "*.ext" patterns of globs2 text
// ("weight:type:pattern[:flags]"), in file order, spelled as the file
// spells them. Comments, malformed lines, patterns with further wildcards
// and names no registry key could hold (over 255 characters) are skipped.
std::vector<std::string> extensions_in_globs2(std::string_view text);

// The data folders that hold mime/globs2, in lookup order: $XDG_DATA_HOME
// (default ~/.local/share), then each of $XDG_DATA_DIRS (default
// /usr/local/share:/usr/share).
std::vector<std::string> mime_data_folders();

// Every extension of the globs2 files of `data_folders`, the first
// spelling of each kept (compared without case), in registry order.
std::vector<std::string> registered_extension_keys(const std::vector<std::string>& data_folders);

// The registry's order of key names: characters compared as uppercase.
bool registry_name_less(std::string_view a, std::string_view b);

}  // namespace plat
