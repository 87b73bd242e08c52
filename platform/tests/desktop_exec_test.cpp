// Argument 0 of a desktop entry's Exec value, by the quoting rules of
// desktop entries (the key file's own string escapes already undone).
#include "desktop_exec.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>

namespace plat {
namespace {

// The Exec value as it stands after key-file unescaping, and its argument 0, or nothing.
struct ExecCase {
    const char* name;
    std::string exec;
    std::optional<std::string> program;
};

void PrintTo(const ExecCase& c, std::ostream* out) { *out << c.name; }

class ExecProgram : public ::testing::TestWithParam<ExecCase> {};

// The optional result is compared whole, so a present but empty string would not match
// std::nullopt.
TEST_P(ExecProgram, IsArgumentZero) { EXPECT_EQ(exec_program(GetParam().exec), GetParam().program); }

INSTANTIATE_TEST_SUITE_P(
    Values, ExecProgram,
    ::testing::Values(
        ExecCase{"bare_name", "writer %U", "writer"},
        ExecCase{"alone", "writer", "writer"},
        ExecCase{"leading_blanks", "  /usr/bin/writer --new %f", "/usr/bin/writer"},
        ExecCase{"quoted_path_with_blanks", "\"/opt/My Office/bin/writer\" %U", "/opt/My Office/bin/writer"},
        ExecCase{"escapes_within_quotes", R"("/opt/\$5 \`x\` \"q\" a\\b/w" %f)", "/opt/$5 `x` \"q\" a\\b/w"},
        ExecCase{"other_backslash_within_quotes_kept", R"("/opt/a\b/w")", "/opt/a\\b/w"},
        ExecCase{"quoted_part_joined", "/opt/\"My Office\"/w %f", "/opt/My Office/w"},
        ExecCase{"percent_sign", "/opt/100%%/w %f", "/opt/100%/w"},
        ExecCase{"tab_separates", "writer\t%f", "writer"},
        ExecCase{"empty", "", std::nullopt},
        ExecCase{"blanks_only", "   ", std::nullopt},
        ExecCase{"empty_quotes", "\"\" %f", std::nullopt},
        ExecCase{"unclosed_quote", "\"/opt/My Office/w %f", std::nullopt},
        ExecCase{"escaped_closing_quote_leaves_it_open", R"("/opt/w\")", std::nullopt}),
    [](const ::testing::TestParamInfo<ExecCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace plat
