// This machine's own shared-mime-info database: for every registered
// extension, the type name read from the type files is GIO's description,
// in several languages. Asked in a fresh probe process, with this
// process's environment.
#include <gtest/gtest.h>
#include <unistd.h>

#include <map>
#include <string>
#include <vector>

#include "probe_runner.h"

namespace plat {
namespace {

// Splits each environ entry at its first '=', so values may contain '='. Entries with no '=' are
// dropped.
std::map<std::string, std::string> this_environment() {
    std::map<std::string, std::string> environment;
    for (char** entry = environ; *entry != nullptr; ++entry) {
        const std::string text = *entry;
        const auto equals = text.find('=');
        if (equals != std::string::npos) environment[text.substr(0, equals)] = text.substr(equals + 1);
    }
    return environment;
}

TEST(MachineTypeNames, SameAsGioForEveryRegisteredExtension) {
    // The empty set runs with the environment as inherited. The others set LANGUAGE, LC_ALL and
    // sometimes LANG to try several languages and forms of locale name.
    const std::vector<std::map<std::string, std::string>> languages = {
        {},
        {{"LANGUAGE", ""}, {"LC_ALL", "C"}},
        {{"LANGUAGE", ""}, {"LC_ALL", "de_DE.UTF-8"}},
        {{"LANGUAGE", "pt_BR:fr"}, {"LC_ALL", "pt_BR.UTF-8"}},
        {{"LANGUAGE", ""}, {"LC_ALL", "sr_RS.UTF-8@latin"}},
        {{"LANGUAGE", "zh_TW"}, {"LC_ALL", ""}, {"LANG", "zh_TW.UTF-8"}},
    };
    for (const auto& overrides : languages) {
        auto environment = this_environment();
        for (const auto& [name, value] : overrides) environment[name] = value;
        // A fresh probe runs for each language, with the full environment plus the overrides.
        const auto output = test::run_probe(environment, {"names-vs-gio"});
        ASSERT_EQ(output.exit_code, 0);
        ASSERT_FALSE(output.lines.empty());
        // A summary of zero keys means there was nothing to compare, so the test is skipped
        // instead of passing empty.
        if (output.lines.back().starts_with("checked 0 keys")) GTEST_SKIP() << "this machine has no MIME database";
        std::string differences;
        // Every line but the last is a difference, and the last is the summary.
        for (std::size_t i = 0; i + 1 < output.lines.size(); ++i) differences += output.lines[i] + "\n";
        // Every non-empty override set holds LC_ALL, so at() finds it.
        const std::string setting = overrides.empty() ? "as inherited" : "LC_ALL=" + overrides.at("LC_ALL");
        EXPECT_EQ(differences, "") << setting;
        EXPECT_TRUE(output.lines.back().starts_with("checked ")) << output.lines.back();
    }
}

}  // namespace
}  // namespace plat
