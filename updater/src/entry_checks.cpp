/*
 * Checks one manifest entry: the name's steps between separators are walked while counting depth
 * below the program folder, and the size is read as plain decimal, guarded against overflow, then
 * compared with the file's length.
 */
#include "updater/entry_checks.h"

#include <limits>

#include "updater/manifest_entry.h"

namespace updater {

namespace {

bool is_separator(char c) { return c == '\\' || c == '/'; }

bool is_control(char c) {
    const auto u = static_cast<unsigned char>(c);
    return u < 0x20 || u == 0x7f;
}

}  // namespace

bool stays_in_program_folder(std::string_view entryname) {
    // A leading separator would make the name rooted rather than relative to the folder.
    if (entryname.empty() || is_separator(entryname.front())) return false;
    for (char c : entryname)
        if (c == ':' || is_control(c)) return false;
    // Walk the folder steps; the depth below the program folder must never
    // go negative and must end inside it.
    int depth = 0;
    std::size_t start = 0;
    while (start <= entryname.size()) {
        std::size_t end = start;
        while (end < entryname.size() && !is_separator(entryname[end])) ++end;
        const std::string_view step = entryname.substr(start, end - start);
        if (step == "..") {
            if (--depth < 0) return false;
        } else if (!step.empty() && step != ".") {
            ++depth;
        }
        start = end + 1;
    }
    // Zero means the name ends on the folder itself, as in "a/.." (depth 1, then 0).
    return depth > 0;
}

bool size_matches(std::string_view entrysize, std::int64_t length) {
    const std::string digits = trim_blanks(entrysize);
    if (digits.empty()) return false;
    std::int64_t value = 0;
    for (char c : digits) {
        if (c < '0' || c > '9') return false;
        const int digit = c - '0';
        // Checked before multiplying: "9223372036854775808" is refused at its last digit instead
        // of wrapping.
        if (value > (std::numeric_limits<std::int64_t>::max() - digit) / 10) return false;
        value = value * 10 + digit;
    }
    return value == length;
}

}  // namespace updater
