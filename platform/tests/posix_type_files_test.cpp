// Type names (SHGetFileInfoA) read from the shared-mime-info type files of a
// fixture database, in the user's language, asked in a fresh probe process:
// what GIO would say, read without GIO's parser.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "gio_fixture.h"

namespace plat {
namespace {

using test::GioFixture;

const std::string kLetterComments =
    "  <comment>HWM letter</comment>\n"
    "  <comment xml:lang=\"fr\">Lettre HWM</comment>\n"
    "  <comment xml:lang=\"de\">HWM-Brief</comment>\n"
    "  <comment xml:lang=\"de_DE\">HWM-Brief (DE)</comment>\n"
    "  <comment xml:lang=\"pt_BR\">Carta &quot;HWM&quot; &amp; c&#xED;a</comment>\n";

// Types of every kind the reader meets: translated, with entities, with a
// file but no comment for the language, with no file at all, overridden in
// the user's folder, and one that only GIO's parser reads.
void add_types(GioFixture& fixture) {
    fixture.add_type_with_file("application/x-hwmletter", "hwmletter", kLetterComments);
    fixture.add_type_with_file("application/x-hwmrd", "hwmrd",
                               "  <comment>R&amp;D &lt;draft&gt; &#8364;5 &apos;a&apos;</comment>\n");
    fixture.add_type_with_file("application/x-hwmfr", "hwmfr", "  <comment xml:lang=\"fr\">Seulement</comment>\n");
    fixture.add_type("application/x-hwmbare", "hwmbare", "");
    fixture.add_type_with_file("application/x-hwmuser", "hwmuser", "  <comment>System name</comment>\n");
    fixture.add_user_type_file("application/x-hwmuser", "  <comment>User name</comment>\n");
    fixture.add_type_with_file("application/x-hwmcdata", "hwmcdata", "  <comment><![CDATA[A & B]]></comment>\n");
    fixture.add_type_with_file("application/x-hwmlong", "hwmlong",
                               "  <comment>" + std::string(90, 'x') + "</comment>\n  <comment xml:lang=\"de\">" +
                                   std::string(78, 'd') + "&#xE4;&#xE4;</comment>\n");
}

using Environment = std::map<std::string, std::string>;

const Environment kPlain{{"LC_ALL", "C"}};
const Environment kGermany{{"LC_ALL", "de_DE.UTF-8"}};
const Environment kFrenchFirst{{"LANGUAGE", "fr:de"}, {"LC_ALL", "de_DE.UTF-8"}};
const Environment kBrazil{{"LANG", "pt_BR.UTF-8"}, {"LC_ALL", ""}};
const Environment kJapan{{"LC_ALL", "ja_JP.UTF-8"}};

struct NameCase {
    std::string name;
    Environment environment;
    std::string path;
    std::string expected;  // "<result> <type name>"
};

void PrintTo(const NameCase& c, std::ostream* out) { *out << c.name; }

class TypeFileNames : public ::testing::TestWithParam<NameCase> {};

TEST_P(TypeFileNames, AnswerInTheUsersLanguage) {
    const NameCase& c = GetParam();
    GioFixture fixture;
    add_types(fixture);
    for (const auto& [name, value] : c.environment) fixture.environment()[name] = value;
    const auto output = fixture.probe({"type", c.path});
    ASSERT_EQ(output.exit_code, 0);
    EXPECT_EQ(output.lines, std::vector<std::string>{c.expected});
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TypeFileNames,
    ::testing::Values(
        NameCase{"UntranslatedInTheCLocale", kPlain, ".hwmletter", "1 HWM letter"},
        NameCase{"MostSpecificLanguageOfTheLocale", kGermany, "c:\\post\\Brief.HWMLETTER", "1 HWM-Brief (DE)"},
        NameCase{"LanguageListComesFirst", kFrenchFirst, ".hwmletter", "1 Lettre HWM"},
        NameCase{"EntitiesOfTheTranslation", kBrazil, ".hwmletter", "1 Carta \"HWM\" & c\xC3\xAD" "a"},
        NameCase{"NoTranslationForTheLanguage", kJapan, ".hwmletter", "1 HWM letter"},
        NameCase{"EntitiesDecoded", kPlain, ".hwmrd", "1 R&D <draft> \xE2\x82\xAC" "5 'a'"},
        NameCase{"OnlyCommentOfTheLanguageRead", kFrenchFirst, ".hwmfr", "1 Seulement"},
        NameCase{"UserFolderComesFirst", kPlain, ".hwmuser", "1 User name"},
        NameCase{"CutToTheRecord", kPlain, ".hwmlong", "1 " + std::string(79, 'x')},
        NameCase{"CutInsideACharacterAsBefore", kGermany, ".hwmlong", "1 " + std::string(78, 'd') + "\xC3"}),
    [](const ::testing::TestParamInfo<NameCase>& info) { return info.param.name; });

// Where the type files say nothing for the language (no file, no comment
// for it, more than a plain scan reads) GIO's own answer stands, and
// wherever they do say something it is GIO's answer too.
TEST(TypeFileNames, SameAsGioInEveryLanguage) {
    struct Case {
        Environment environment;
        std::string expected;
    };
    const std::vector<Case> cases = {
        {kPlain, "checked 7 keys, 4 from type files"},
        {kGermany, "checked 7 keys, 4 from type files"},
        {kFrenchFirst, "checked 7 keys, 5 from type files"},
        {kBrazil, "checked 7 keys, 4 from type files"},
        {kJapan, "checked 7 keys, 4 from type files"},
    };
    for (const Case& c : cases) {
        GioFixture fixture;
        add_types(fixture);
        for (const auto& [name, value] : c.environment) fixture.environment()[name] = value;
        const auto output = fixture.probe({"names-vs-gio"});
        ASSERT_EQ(output.exit_code, 0);
        EXPECT_EQ(output.lines, std::vector<std::string>{c.expected}) << "LC_ALL=" << c.environment.at("LC_ALL");
    }
}

}  // namespace
}  // namespace plat
