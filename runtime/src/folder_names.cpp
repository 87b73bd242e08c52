// Names in folders, the same on every platform: the order of listings, how
// patterns match, how a folder is joined to a name, which drives there are.
#include <algorithm>
#include <cctype>
#include <string>
#include <string_view>

#include "name_order.h"
#include "runtime/error.h"
#include "runtime/name_order.h"
#include "runtime/file_system.h"
#include "runtime/path_space.h"

namespace rt {
namespace {

char lower(char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); }

// What remains of a pattern once the name is used up matches nothing but
// stars and one dot, so "*.*" and "abc." also match a name without a dot.
bool matches_empty(std::string_view pattern) {
    bool dot = false;
    for (char c : pattern) {
        if (c == '*') continue;
        if (c == '.' && !dot) {
            dot = true;
            continue;
        }
        return false;
    }
    return true;
}

}  // namespace

namespace detail {

bool less_ignoring_case(const std::string& a, const std::string& b) {
    if (precedes_ignoring_case(a, b)) return true;
    // A stable order for names that differ in case only.
    return !precedes_ignoring_case(b, a) && a < b;
}

}  // namespace detail

bool matches_pattern(std::string_view name, std::string_view pattern) {
    // Iterative match with one back-track point at the latest star.
    std::size_t n = 0, p = 0;
    std::size_t star = std::string_view::npos, star_n = 0;
    while (n < name.size()) {
        if (p < pattern.size() && pattern[p] == '*') {
            star = p++;
            star_n = n;
        } else if (p < pattern.size() && (pattern[p] == '?' || lower(pattern[p]) == lower(name[n]))) {
            ++p;
            ++n;
        } else if (star != std::string_view::npos) {
            p = star + 1;
            n = ++star_n;
        } else {
            return false;
        }
    }
    return matches_empty(pattern.substr(p));
}

std::string with_trailing_backslash(std::string_view folder) {
    std::string path(folder);
    if (path.empty() || path.back() != '\\') path += '\\';
    return path;
}

std::vector<char> PathSpace::drives() const {
    std::vector<char> letters;
    for (const auto& drive : drives_) letters.push_back(drive.first);
    return letters;
}

const std::string& PathSpace::root_of(char drive) const {
    auto it = drives_.find(lower(drive));
    if (it == drives_.end()) throw RuntimeError(kPathNotFound);
    return it->second;
}

}  // namespace rt
