// The per-type shared-mime-info files (mime/<type>.xml), which any user can
// write in their own data folder, read by a plain scan for the comment of
// the user's language. A description found is text the file holds with its
// entities decoded: never longer than the file, never empty, and never a
// name that a full XML parser would refuse (a NUL, bytes that are not
// UTF-8), since those are left to the parser.
#include <glib.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz_check.h"
#include "mime_comment.h"

namespace {

using fuzzcheck::require;

void check_decoding(std::string_view text) {
    const auto decoded = plat::decode_xml_text(text);
    if (!decoded) return;
    require(decoded->size() <= text.size(), "decoding made the text longer");
    if (text.find('&') == std::string_view::npos) require(*decoded == text, "text without entities changed");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const std::vector<std::string> languages{"de_DE.UTF-8", "de_DE", "de", "C"};
    const std::string_view xml(reinterpret_cast<const char*>(data), size);
    check_decoding(xml);

    const auto comment = plat::comment_in_type_file(xml, languages);
    if (!comment) return 0;
    require(!comment->empty(), "an empty description");
    require(comment->size() <= xml.size(), "a description longer than the file");
    // GLib counts a NUL as not UTF-8.
    require(g_utf8_validate(comment->data(), static_cast<gssize>(comment->size()), nullptr),
            "a description with a NUL or bytes that are not UTF-8");
    return 0;
}
