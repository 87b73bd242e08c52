/*
 * Tests split_command_line against a table of lines and their expected words, one instantiated
 * test per row, named by its first field. The rows cover blanks and tabs as separators, quotes
 * that join neighbouring text, doubled quotes, and backslashes that matter only before a quote. In
 * the program name, quotes only toggle and backslashes stay literal. split_program_name is checked
 * separately for the name it returns and the rest it sets.
 */
#include "runtime/command_line.h"

#include <gtest/gtest.h>

namespace rt {
namespace {

struct SplitCase {
    const char* name;
    const char* line;
    std::vector<std::string> words;  // program name first
};

class SplitCommandLineTest : public ::testing::TestWithParam<SplitCase> {};

TEST_P(SplitCommandLineTest, FollowsTheWindowsRunTimeRules) {
    // The line is printed on failure, because the row name alone does not show it.
    EXPECT_EQ(split_command_line(GetParam().line), GetParam().words) << GetParam().line;
}

// For example, a\\\\"b c" holds four backslashes before a quote: they become two and the quote
// opens, giving a\\b c. An empty line still yields one word, the empty program name.
INSTANTIATE_TEST_SUITE_P(
    Table, SplitCommandLineTest,
    ::testing::Values(
        SplitCase{"BlanksAndTabsSeparate", "  prog a \t b\t\tc  ", {"prog", "a", "b", "c"}},
        SplitCase{"QuotedBlanks", R"("c:\Program Files\wp.exe" "a b"	c)", {R"(c:\Program Files\wp.exe)", "a b", "c"}},
        SplitCase{"QuotesJoinWithNeighbours", R"(prog a"b c"d)", {"prog", "ab cd"}},
        SplitCase{"EmptyQuotedArgument", R"(prog "" x)", {"prog", "", "x"}},
        SplitCase{"DoubledQuoteInsideQuotes", R"(prog "say ""hi"" now" x)", {"prog", R"(say "hi" now)", "x"}},
        SplitCase{"TripledQuotes", R"(prog """a""")", {"prog", R"("a")"}},
        SplitCase{"DoubledQuoteOutsideQuotes", R"(prog a""b)", {"prog", "ab"}},
        SplitCase{"EvenBackslashesBeforeQuote", R"(prog a\\\\"b c" d)", {"prog", R"(a\\b c)", "d"}},
        SplitCase{"OddBackslashesBeforeQuote", R"(prog a\\\"b c)", {"prog", R"(a\"b)", "c"}},
        SplitCase{"OneBackslashBeforeQuote", R"(prog \"x\")", {"prog", R"("x")"}},
        SplitCase{"BackslashesElsewhereLiteral", R"(prog c:\dir\\sub\ "d:\x\\")", {"prog", R"(c:\dir\\sub\)", R"(d:\x\)"}},
        SplitCase{"UnterminatedQuote", R"(prog "a b  c)", {"prog", "a b  c"}},
        SplitCase{"LaunchersOwnLine", R"("prog" ""c:\doc.rtf"")", {"prog", R"(c:\doc.rtf)"}},
        SplitCase{"ProgramNameQuotesOnlyToggle", R"("c:\my dir\\"x y)", {R"(c:\my dir\\x)", "y"}},
        SplitCase{"ProgramNameQuoteBeforeBackslash", R"(pr"o g"\"z)", {R"(pro g\z)"}},
        SplitCase{"EmptyLine", "", {""}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SplitProgramName, RestStartsAfterTheBlanks) {
    struct Case {
        const char* line;
        const char* name;
        const char* rest;
    };
    const Case cases[] = {
        {"prog \t a  b ", "prog", "a  b "},
        {R"("c:\a b\p.exe"   "x")", R"(c:\a b\p.exe)", R"("x")"},
        {"   ", "", ""},
        {"prog", "prog", ""},
    };
    for (const auto& c : cases) {
        // rest starts as a non-empty value, so the check shows that the call set it even where the
        // expected rest is empty.
        std::string_view rest = "unset";
        EXPECT_EQ(split_program_name(c.line, &rest), c.name) << c.line;
        EXPECT_EQ(rest, c.rest) << c.line;
    }
}

}  // namespace
}  // namespace rt
