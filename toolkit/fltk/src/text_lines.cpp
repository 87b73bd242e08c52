/*
 * Turns raw text into lines. split_lines and with_line_feeds treat CR LF, a lone CR and a lone LF
 * alike. wrap_text splits first, then hands each line to wrap_line, which measures prefixes with
 * the caller's Measure and never cuts inside a UTF-8 character.
 */
#include "text_lines.h"

namespace tk::fltk {

namespace {

// Length of the UTF-8 character starting at `at`, so a word broken between
// characters never splits one.
std::size_t char_length(std::string_view s, std::size_t at) {
    // Counts the lead byte plus each continuation byte (10xxxxxx) after it, so a two-byte
    // character gives 2.
    std::size_t n = 1;
    while (at + n < s.size() && (static_cast<unsigned char>(s[at + n]) & 0xC0) == 0x80) ++n;
    return n;
}

}  // namespace

std::vector<std::string> split_lines(std::string_view text) {
    std::vector<std::string> lines;
    std::string current;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '\r' || c == '\n') {
            lines.push_back(std::move(current));
            current.clear();
            if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
        } else {
            current.push_back(c);
        }
    }
    // The last line is pushed even when empty: "a\r\n" gives {"a", ""} and empty text gives one
    // empty line.
    lines.push_back(std::move(current));
    return lines;
}

std::string with_line_feeds(std::string_view text) {
    std::string out;
    // The output is never longer than the input, since each line end becomes at most one byte.
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '\r') {
            out.push_back('\n');
            if (i + 1 < text.size() && text[i + 1] == '\n') ++i;
        } else {
            out.push_back(c);
        }
    }
    return out;
}

std::vector<std::string> wrap_line(std::string_view line, double width, const Measure& measure) {
    std::vector<std::string> out;
    if (line.empty()) {
        out.emplace_back();
        return out;
    }
    while (!line.empty()) {
        if (measure(line) <= width) {
            out.emplace_back(line);
            break;
        }
        // The longest run of whole words that fits.
        std::size_t cut = std::string_view::npos;
        for (std::size_t i = 1; i < line.size(); ++i) {
            // A blank right after a non-blank ends a word. Since i starts at 1, leading blanks are
            // never a cut and stay on the first line. The scan stops at the first word end that no
            // longer fits.
            if (line[i] == ' ' && line[i - 1] != ' ') {
                if (measure(line.substr(0, i)) <= width)
                    cut = i;
                else
                    break;
            }
        }
        // For example, "abcdefghij" at width 4 (one unit a character) grows n to 4 and cuts
        // "abcd". n starts at one whole character, so width 0 still takes one.
        if (cut == std::string_view::npos) {
            // Not even one word fits: break it, at least one character a line.
            std::size_t n = char_length(line, 0);
            while (n < line.size()) {
                const std::size_t next = n + char_length(line, n);
                if (measure(line.substr(0, next)) > width) break;
                n = next;
            }
            cut = n;
        }
        out.emplace_back(line.substr(0, cut));
        line.remove_prefix(cut);
        while (!line.empty() && line.front() == ' ') line.remove_prefix(1);
    }
    return out;
}

std::vector<std::string> wrap_text(std::string_view text, double width, const Measure& measure) {
    std::vector<std::string> out;
    for (const auto& line : split_lines(text)) {
        auto wrapped = wrap_line(line, width, measure);
        out.insert(out.end(), wrapped.begin(), wrapped.end());
    }
    return out;
}

}  // namespace tk::fltk
