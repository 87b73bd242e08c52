#include "runtime/name_order.h"

#include <algorithm>

namespace rt {

namespace {

// ASCII letters only: the result must not depend on the C library's locale.
unsigned char folded(char c) {
    const auto byte = static_cast<unsigned char>(c);
    return byte >= 'A' && byte <= 'Z' ? static_cast<unsigned char>(byte + ('a' - 'A')) : byte;
}

}  // namespace

bool precedes_ignoring_case(std::string_view a, std::string_view b) {
    return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(),
                                        [](char x, char y) { return folded(x) < folded(y); });
}

std::string lowercase_ascii(std::string_view name) {
    std::string lower(name.size(), '\0');
    std::transform(name.begin(), name.end(), lower.begin(), [](char c) { return static_cast<char>(folded(c)); });
    return lower;
}

}  // namespace rt
