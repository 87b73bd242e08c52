#pragma once
// The order in which folder listings are given, on every platform.
#include <string>

namespace rt::detail {

// Case-insensitive; names that differ in case only in a stable order.
bool less_ignoring_case(const std::string& a, const std::string& b);

}  // namespace rt::detail
