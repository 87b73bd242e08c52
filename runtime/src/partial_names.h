#pragma once
// The names of the temporary files that replace a file once complete, on
// every platform: a fixed prefix and six random letters or digits. Short,
// so they fit wherever the target's own name fits, and plain to recognise
// when a process killed part-way left one behind.
#include <string>
#include <string_view>

namespace rt::detail {

inline constexpr std::string_view kPartialPrefix = ".hwm-partial-";
inline constexpr std::size_t kPartialRandomLength = 6;

// Whether `name` is such a temporary file's name.
bool is_partial_name(std::string_view name);

}  // namespace rt::detail
