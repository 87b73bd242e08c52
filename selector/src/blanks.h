#pragma once
// The selector's checks for an empty value count only space characters as blank.
#include <string_view>

namespace selector {

// Whether the text holds nothing but space characters (or nothing at all).
inline bool IsBlank(std::string_view s) { return s.find_first_not_of(' ') == std::string_view::npos; }

}  // namespace selector
