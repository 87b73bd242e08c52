/*
 * Recognises a partial file's name by its exact length, its prefix, and letters or digits in every
 * remaining place.
 */
#include "partial_names.h"

#include <cctype>

namespace rt::detail {

bool is_partial_name(std::string_view name) {
    if (name.size() != kPartialPrefix.size() + kPartialRandomLength || name.substr(0, kPartialPrefix.size()) != kPartialPrefix)
        return false;
    for (char c : name.substr(kPartialPrefix.size()))
        if (std::isalnum(static_cast<unsigned char>(c)) == 0) return false;
    return true;
}

}  // namespace rt::detail
