/*
 * Extracts the description of a MIME type from its type file by scanning the XML text, not parsing
 * it. comment_in_type_file walks each '<', skips XML comments and other tags, and reads each
 * <comment> element's attributes with language_of. It ranks each language with rank_of, keeps the
 * best-ranked non-empty text, and decodes only that one with decode_xml_text. Anything the scan
 * cannot read yields nothing, so the caller can fall back to a full parser. The helpers share no
 * state.
 */
#include "mime_comment.h"

#include <glib.h>

#include <cstdint>

namespace plat {
namespace {

// A match also needs a space, '>' or '/' right after this prefix, so a tag such as "<commentary"
// is not taken for a comment.
constexpr std::string_view kCommentTag = "<comment";

bool is_space(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

// XML 1.1 characters, the ones GMarkup accepts as references.
bool is_allowed_character(std::uint32_t code) {
    // The ranges leave out 0, the surrogates 0xD800 to 0xDFFF, and 0xFFFE and 0xFFFF, so every
    // accepted code encodes to valid UTF-8.
    return (code >= 0x1 && code <= 0xD7FF) || (code >= 0xE000 && code <= 0xFFFD) ||
           (code >= 0x10000 && code <= 0x10FFFF);
}

// Expects code at most 0x10FFFF, which character_reference ensures. For example, 0xE9 is below
// 0x800, so it gives 0xC0|(0xE9>>6) = 0xC3 and then 0x80|(0xE9&0x3F) = 0xA9.
void append_utf8(std::string& out, std::uint32_t code) {
    if (code < 0x80) {
        out += static_cast<char>(code);
    } else if (code < 0x800) {
        out += static_cast<char>(0xC0 | (code >> 6));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        out += static_cast<char>(0xE0 | (code >> 12));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (code >> 18));
        out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    }
}

// Returns -1 for anything that is not a digit of the base. Hex letters of either case count only
// when base is 16.
int digit_value(char c, int base) {
    if (c >= '0' && c <= '9') return c - '0';
    if (base == 16 && c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (base == 16 && c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// The character of "#N" or "#xN" (the text between & and ;).
std::optional<std::uint32_t> character_reference(std::string_view name) {
    int base = 10;
    // Drops the '#' that the caller has already checked for. Only a lowercase 'x' selects hex, so
    // "#X41" fails on the 'X'.
    name.remove_prefix(1);
    if (!name.empty() && name.front() == 'x') {
        base = 16;
        name.remove_prefix(1);
    }
    // "&#;" and "&#x;" have no digits and give nothing.
    if (name.empty()) return std::nullopt;
    std::uint32_t code = 0;
    for (char c : name) {
        const int digit = digit_value(c, base);
        if (digit < 0) return std::nullopt;
        code = code * static_cast<std::uint32_t>(base) + static_cast<std::uint32_t>(digit);
        // Checked after every digit, so the value never goes past 0x10FFFF*16+15 and cannot wrap.
        // For example, "#x110000" fails on its last digit.
        if (code > 0x10FFFF) return std::nullopt;
    }
    // In-range but disallowed codes such as "#0" or "#xD800" give nothing.
    if (!is_allowed_character(code)) return std::nullopt;
    return code;
}

// Only the five predefined entities are known, and each stands for a single character.
std::optional<char> named_entity(std::string_view name) {
    if (name == "amp") return '&';
    if (name == "lt") return '<';
    if (name == "gt") return '>';
    if (name == "quot") return '"';
    if (name == "apos") return '\'';
    return std::nullopt;
}

// The language of a <comment> tag's attributes (the text between
// "<comment" and ">"): its xml:lang, "C" without one. Nothing when the
// attributes are not plain name="value" pairs.
std::optional<std::string> language_of(std::string_view attributes) {
    // A comment with no xml:lang counts as the "C" one.
    std::string language = "C";
    std::size_t at = 0;
    while (true) {
        while (at < attributes.size() && is_space(attributes[at])) ++at;
        // Input that is empty or all whitespace is fine.
        if (at == attributes.size()) return language;
        const std::size_t name_start = at;
        while (at < attributes.size() && !is_space(attributes[at]) && attributes[at] != '=') ++at;
        const std::string_view name = attributes.substr(name_start, at - name_start);
        while (at < attributes.size() && is_space(attributes[at])) ++at;
        // A bare name without '=', or a '=' with no name before it, makes the attributes
        // unreadable.
        if (name.empty() || at == attributes.size() || attributes[at] != '=') return std::nullopt;
        ++at;
        while (at < attributes.size() && is_space(attributes[at])) ++at;
        if (at == attributes.size() || (attributes[at] != '"' && attributes[at] != '\'')) return std::nullopt;
        const char quote = attributes[at++];
        // The value runs to the next quote of the same kind, so the other kind may appear inside
        // it.
        const std::size_t value_end = attributes.find(quote, at);
        if (value_end == std::string_view::npos) return std::nullopt;
        // Other attributes are skipped unread. If xml:lang appears twice, the later value wins.
        if (name == "xml:lang") {
            auto value = decode_xml_text(attributes.substr(at, value_end - at));
            if (!value) return std::nullopt;
            language = std::move(*value);
        }
        at = value_end + 1;
    }
}

// Gives the language's index in the list, where lower is better. A language that is not listed
// gets languages.size(), which the caller treats as no match.
std::size_t rank_of(std::string_view language, const std::vector<std::string>& languages) {
    for (std::size_t i = 0; i < languages.size(); ++i) {
        if (languages[i] == language) return i;
    }
    return languages.size();
}

}  // namespace

// Copies the text between entities and replaces each "&name;" in turn. For example, "a&lt;b" gives
// "a<b". A '&' with no later ';' fails, and so does "&;", because an empty name is no known
// entity.
std::optional<std::string> decode_xml_text(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    std::size_t at = 0;
    while (true) {
        const std::size_t amp = text.find('&', at);
        if (amp == std::string_view::npos) {
            out.append(text.substr(at));
            return out;
        }
        out.append(text.substr(at, amp - at));
        const std::size_t semicolon = text.find(';', amp);
        if (semicolon == std::string_view::npos) return std::nullopt;
        // The name is everything up to the first ';', so "& amp;" gives the name " amp", which is
        // then rejected.
        const std::string_view name = text.substr(amp + 1, semicolon - amp - 1);
        if (!name.empty() && name.front() == '#') {
            const auto code = character_reference(name);
            if (!code) return std::nullopt;
            append_utf8(out, *code);
        } else {
            const auto c = named_entity(name);
            if (!c) return std::nullopt;
            out += *c;
        }
        at = semicolon + 1;
    }
}

std::optional<std::string> comment_in_type_file(std::string_view xml, const std::vector<std::string>& languages) {
    // A rank equal to the list size means no listed language has been found yet.
    const std::size_t none = languages.size();
    std::size_t best_rank = none;
    std::string_view best_text;
    std::size_t at = 0;
    // Outside comments, CDATA and processing instructions every '<' starts
    // a tag: a '<' in text or in an attribute value is not well-formed.
    while (best_rank != 0 && (at = xml.find('<', at)) != std::string_view::npos) {
        const std::string_view rest = xml.substr(at);
        if (rest.starts_with("<!--")) {
            // Skipping the XML comment keeps a <comment> inside it from matching. An unterminated
            // XML comment gives nothing.
            const std::size_t end = xml.find("-->", at + 4);
            if (end == std::string_view::npos) return std::nullopt;
            at = end + 3;
            continue;
        }
        // CDATA could hide markup or unescaped text, so its presence anywhere gives up the scan.
        if (rest.starts_with("<![CDATA[")) return std::nullopt;
        const bool is_comment = rest.starts_with(kCommentTag) && rest.size() > kCommentTag.size() &&
                                (is_space(rest[kCommentTag.size()]) || rest[kCommentTag.size()] == '>' ||
                                 rest[kCommentTag.size()] == '/');
        if (!is_comment) {
            // Advances past this '<' only; the next find moves to the following tag.
            ++at;
            continue;
        }
        // A '>' inside a quoted value cuts the attributes short and leaves the quote unclosed, so
        // language_of fails and the scan gives nothing.
        const std::size_t tag_end = xml.find('>', at);
        if (tag_end == std::string_view::npos) return std::nullopt;
        std::string_view attributes = xml.substr(at + kCommentTag.size(), tag_end - at - kCommentTag.size());
        at = tag_end + 1;
        // The '/' of "<comment/>" ends up at the end of the attributes.
        if (attributes.ends_with('/')) continue;  // <comment/> holds no text
        const auto language = language_of(attributes);
        if (!language) return std::nullopt;
        // The text runs to the next '<', which must begin the closing tag. A nested element
        // therefore makes the scan give up.
        const std::size_t text_end = xml.find('<', at);
        if (text_end == std::string_view::npos) return std::nullopt;
        if (!xml.substr(text_end).starts_with("</comment")) return std::nullopt;  // markup inside
        const std::string_view text = xml.substr(at, text_end - at);
        at = text_end;
        // An empty comment is skipped, so a comment in another language can still win.
        if (text.empty()) continue;
        const std::size_t rank = rank_of(*language, languages);
        // A strict comparison keeps the first comment of equal rank. Unlisted languages rank as
        // none and never win.
        if (rank < best_rank) {
            best_rank = rank;
            best_text = text;
        }
    }
    if (best_rank == none) return std::nullopt;
    // Only the winning text is decoded. A bad entity in it makes the result nothing rather than
    // picking a lower-ranked comment.
    auto comment = decode_xml_text(best_text);
    // A full parser refuses text that is not UTF-8 and stops at a NUL: such
    // text is left to it (GLib counts a NUL as not UTF-8).
    if (comment && !g_utf8_validate(comment->data(), static_cast<gssize>(comment->size()), nullptr))
        return std::nullopt;
    return comment;
}

}  // namespace plat
