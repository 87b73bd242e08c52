// Splitting a command line by the Windows C run-time rules. A list of
// arguments quoted by the documented rules and joined by blanks splits back
// into the same list, the program name included; and whatever a command
// line holds, its words quoted again split into the same words.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz_check.h"
#include "runtime/command_line.h"

namespace {

using fuzzcheck::require;

// One argument as the C run-time reads it back: bare when it holds no
// blank or quote, else in quotes, where a run of backslashes is doubled
// when a quote (an inner one, escaped, or the closing one) follows it.
std::string quoted_argument(std::string_view argument) {
    if (!argument.empty() && argument.find_first_of(" \t\"") == std::string_view::npos) return std::string(argument);
    std::string out = "\"";
    std::size_t backslashes = 0;
    for (char c : argument) {
        if (c == '\\') {
            ++backslashes;
            continue;
        }
        if (c == '"') {
            out.append(2 * backslashes + 1, '\\');
        } else {
            out.append(backslashes, '\\');
        }
        backslashes = 0;
        out += c;
    }
    out.append(2 * backslashes, '\\');
    out += '"';
    return out;
}

// The program name is read without escapes, and a file name holds no
// quote: it goes in quotes as it stands.
std::string command_line_of(const std::vector<std::string>& words) {
    std::string line = "\"" + words.front() + "\"";
    for (std::size_t i = 1; i < words.size(); ++i) line += " " + quoted_argument(words[i]);
    return line;
}

std::vector<std::string> words_of(std::string_view input) {
    std::vector<std::string> words(1);
    for (char c : input) {
        if (c == '\0')
            words.emplace_back();
        else if (words.size() > 1 || c != '"')
            words.back() += c;
    }
    return words;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);

    // The input as a list of words: NUL separates them, the first is the
    // program name (quotes dropped).
    const std::vector<std::string> words = words_of(input);
    require(rt::split_command_line(command_line_of(words)) == words, "a quoted list splits into another list");

    // The input as a command line.
    const std::vector<std::string> split = rt::split_command_line(input);
    std::size_t length = 0;
    for (const std::string& word : split) length += word.size();
    require(length <= input.size(), "the words hold more than the command line");
    require(split.front().find('"') == std::string::npos, "the program name keeps a quote");
    require(rt::split_command_line(command_line_of(split)) == split, "split words quoted again split differently");
    return 0;
}
