#pragma once
// One line of the update manifest: a file's name, "--", its size in bytes.
#include <optional>
#include <string>
#include <string_view>

namespace updater {

struct FileListEntry {
    std::string entryname;  // everything before the first "--", unchanged
    std::string entrysize;  // everything after it, further "--" included
};

// Leading and trailing space characters removed; other blanks stay.
std::string trim_blanks(std::string_view line);

// Splits a trimmed, non-empty line at its first "--"; none without one.
std::optional<FileListEntry> split_entry(std::string_view line);

}  // namespace updater
