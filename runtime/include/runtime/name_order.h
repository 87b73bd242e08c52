#pragma once
// The order in which the platform's lists sort names: letters compared
// without their case, byte by byte, so that the bytes from 0x80 up (the
// non-ASCII characters of a UTF-8 name) come after every ASCII character.
#include <string>
#include <string_view>

namespace rt {

// Whether `a` comes before `b`; names that differ only in case are equal.
bool precedes_ignoring_case(std::string_view a, std::string_view b);

// `name` with its ASCII letters in lower case, the form in which names that
// differ only in case are equal; other bytes stay as they are.
std::string lowercase_ascii(std::string_view name);

}  // namespace rt
