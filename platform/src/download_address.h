#pragma once
// The address a download routine sends for the address a program gave it.
#include <string>
#include <string_view>

namespace plat {

// `address` with what an address may not hold percent-encoded in the part
// after the host (blank, '%', '#', '?', control and non-ASCII bytes), so
// that the request names exactly the file the text names. The scheme and
// host are left as given. The programs' addresses each name one file, so
// '?' and '#' are parts of the file's name, never a query or a fragment.
std::string address_as_sent(std::string_view address);

}  // namespace plat
