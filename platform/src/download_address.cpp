#include "download_address.h"

namespace plat {
namespace {

bool needs_escape(unsigned char c) {
    return c <= 0x20 || c >= 0x7f || c == '%' || c == '#' || c == '?';
}

// Where the part after the host begins: the first slash after "scheme://"
// (or after the start, for an address without a scheme).
std::size_t path_start(std::string_view address) {
    const auto scheme_end = address.find("://");
    const std::size_t host = scheme_end == std::string_view::npos ? 0 : scheme_end + 3;
    const auto slash = address.find('/', host);
    return slash == std::string_view::npos ? address.size() : slash;
}

}  // namespace

std::string address_as_sent(std::string_view address) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    const std::size_t start = path_start(address);
    std::string sent(address.substr(0, start));
    sent.reserve(address.size());
    for (const char c : address.substr(start)) {
        const auto byte = static_cast<unsigned char>(c);
        if (needs_escape(byte)) {
            sent += '%';
            sent += kHex[byte >> 4];
            sent += kHex[byte & 0x0f];
        } else {
            sent += c;
        }
    }
    return sent;
}

}  // namespace plat
