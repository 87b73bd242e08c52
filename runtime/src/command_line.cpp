/*
 * Splits a command line into words: first the program name, then the arguments. The name uses a
 * simple rule where quotes only toggle quoting and are dropped; the arguments follow the backslash
 * and quote rules. split_command_line joins the two, and split_program_name can also return the
 * rest of the line with its leading blanks skipped.
 */
#include "runtime/command_line.h"

namespace rt {
namespace {

bool is_blank(char c) { return c == ' ' || c == '\t'; }

std::string_view after_blanks(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size() && is_blank(text[i])) ++i;
    return text.substr(i);
}

}  // namespace

// Backslashes are kept as written, so "C:\My App\x.exe" -a gives the name C:\My App\x.exe and the
// rest -a.
std::string split_program_name(std::string_view command_line, std::string_view* rest) {
    std::string_view text = after_blanks(command_line);
    std::string name;
    bool quoted = false;
    std::size_t i = 0;
    for (; i < text.size(); ++i) {
        char c = text[i];
        if (c == '"') {
            quoted = !quoted;
        } else if (!quoted && is_blank(c)) {
            break;
        } else {
            name.push_back(c);
        }
    }
    if (rest != nullptr) *rest = after_blanks(text.substr(i));
    return name;
}

std::vector<std::string> split_arguments(std::string_view args) {
    std::vector<std::string> words;
    std::size_t i = 0;
    const std::size_t n = args.size();
    // A tail of blanks only ends the loop, so trailing blanks add no word.
    for (;;) {
        while (i < n && is_blank(args[i])) ++i;
        if (i >= n) break;
        std::string word;
        bool quoted = false;
        while (i < n && (quoted || !is_blank(args[i]))) {
            char c = args[i];
            if (c == '\\') {
                // Backslashes count only before a quote: 2n of them give n backslashes and a quote
                // that toggles, and 2n+1 give n and a literal quote. So a\\\"b gives a\"b, and
                // a\\"b c" gives a\b c.
                std::size_t count = 0;
                while (i < n && args[i] == '\\') {
                    ++count;
                    ++i;
                }
                if (i < n && args[i] == '"') {
                    word.append(count / 2, '\\');
                    if (count % 2 == 1) {
                        word.push_back('"');
                        ++i;
                    }
                    // With an even count the quote is read on the next turn.
                } else {
                    word.append(count, '\\');
                }
            } else if (c == '"') {
                if (quoted && i + 1 < n && args[i + 1] == '"') {
                    // "" inside quotes: a literal quote, still quoted.
                    word.push_back('"');
                    i += 2;
                } else {
                    quoted = !quoted;
                    ++i;
                }
            } else {
                word.push_back(c);
                ++i;
            }
        }
        // A word is pushed whenever a non-blank start was seen, so "" alone yields one empty word.
        words.push_back(std::move(word));
    }
    return words;
}

std::vector<std::string> split_command_line(std::string_view command_line) {
    std::string_view rest;
    std::vector<std::string> words{split_program_name(command_line, &rest)};
    for (auto& word : split_arguments(rest)) words.push_back(std::move(word));
    return words;
}

}  // namespace rt
