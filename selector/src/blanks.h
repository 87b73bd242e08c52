#pragma once
// Trimming as the selector's tests of empty values do it: blanks only.
#include <string>

namespace selector {

inline std::string TrimBlanks(const std::string& text) {
    const auto first = text.find_first_not_of(' ');
    if (first == std::string::npos) return {};
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

}  // namespace selector
