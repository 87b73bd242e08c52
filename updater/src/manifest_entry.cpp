/*
 * Turns one manifest line into name and size parts using find and substr alone; no part is checked
 * here.
 */
#include "updater/manifest_entry.h"

namespace updater {

std::string trim_blanks(std::string_view line) {
    const auto first = line.find_first_not_of(' ');
    if (first == std::string_view::npos) return {};
    const auto last = line.find_last_not_of(' ');
    // For "  a--12  ", first is 2 and last is 6, giving "a--12".
    return std::string(line.substr(first, last - first + 1));
}

std::optional<FileListEntry> split_entry(std::string_view line) {
    const auto at = line.find("--");
    if (at == std::string_view::npos) return std::nullopt;
    return FileListEntry{std::string(line.substr(0, at)), std::string(line.substr(at + 2))};
}

}  // namespace updater
