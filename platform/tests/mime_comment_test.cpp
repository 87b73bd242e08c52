// The plain scan of a type file for the comment in the user's language, and
// its decoding of XML text.
#include "mime_comment.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace plat {
namespace {

const std::vector<std::string> kGerman{"de_DE.UTF-8", "de_DE", "de", "C"};
const std::vector<std::string> kPlain{"C"};

std::string in_type_file(const std::string& comments) {
    return "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
           "<mime-type xmlns=\"http://www.freedesktop.org/standards/shared-mime-info\" type=\"text/x-t\">\n"
           "  <!--Created automatically by update-mime-database. DO NOT EDIT!-->\n" +
           comments + "  <glob pattern=\"*.t\"/>\n</mime-type>\n";
}

struct CommentCase {
    std::string name;
    std::string comments;
    std::vector<std::string> languages;
    std::optional<std::string> expected;  // nothing: the caller must ask GIO
};

void PrintTo(const CommentCase& c, std::ostream* out) { *out << c.name; }

class CommentInTypeFile : public ::testing::TestWithParam<CommentCase> {};

TEST_P(CommentInTypeFile, PicksWhatGioWould) {
    const CommentCase& c = GetParam();
    EXPECT_EQ(comment_in_type_file(in_type_file(c.comments), c.languages), c.expected);
}

const std::string kTranslated =
    "  <comment>Text file</comment>\n"
    "  <comment xml:lang=\"fr\">Fichier texte</comment>\n"
    "  <comment xml:lang=\"de\">Textdatei</comment>\n"
    "  <comment xml:lang=\"de_DE\">Textdatei (DE)</comment>\n"
    "  <comment xml:lang=\"de_AT\">Textdatei (AT)</comment>\n";

INSTANTIATE_TEST_SUITE_P(
    Cases, CommentInTypeFile,
    ::testing::Values(
        CommentCase{"UntranslatedIsTheOneForC", kTranslated, kPlain, "Text file"},
        CommentCase{"MostWantedLanguageWinsWhereverItStands", kTranslated, kGerman, "Textdatei (DE)"},
        CommentCase{"LaterLanguageOfTheList", kTranslated, {"pt_BR", "fr", "C"}, "Fichier texte"},
        CommentCase{"NoLanguageOfTheListFallsToUntranslated", kTranslated, {"ja", "C"}, "Text file"},
        CommentCase{"UntranslatedComingLast", "  <comment xml:lang=\"de\">Textdatei</comment>\n  <comment>Text</comment>\n",
                    kPlain, "Text"},
        CommentCase{"FirstOfTheSameLanguage", "  <comment>One</comment>\n  <comment>Two</comment>\n", kPlain, "One"},
        CommentCase{"ExplicitCIsTheUntranslated", "  <comment xml:lang=\"C\">Plain</comment>\n", kPlain, "Plain"},
        CommentCase{"OtherAttributesAndQuotingAndSpaces",
                    "  <comment a='1' xml:lang = 'de' b=\"2\">Textdatei</comment>\n  <comment>Text</comment>\n",
                    kGerman, "Textdatei"},
        CommentCase{"LangWithoutXmlPrefixIsUntranslated", "  <comment lang=\"de\">Textdatei</comment>\n", kPlain,
                    "Textdatei"},
        CommentCase{"EmptyCommentsAreNotThere",
                    "  <comment xml:lang=\"de\"></comment>\n  <comment xml:lang=\"de_DE\"/>\n"
                    "  <comment>Text</comment>\n",
                    kGerman, "Text"},
        CommentCase{"WhitespaceIsText", "  <comment> </comment>\n", kPlain, " "},
        CommentCase{"CommentedOutCommentIgnored",
                    "  <!-- <comment xml:lang=\"de\">Alt</comment> -->\n  <comment>Text</comment>\n", kGerman, "Text"},
        CommentCase{"SimilarElementNamesIgnored",
                    "  <comments>No</comments>\n  <comment-x>No</comment-x>\n  <comment>Text</comment>\n", kPlain,
                    "Text"},
        CommentCase{"EntitiesDecoded", "  <comment>R&amp;D &lt;draft&gt; &quot;a&quot; &apos;b&apos; &#65;&#x42;</comment>\n",
                    kPlain, "R&D <draft> \"a\" 'b' AB"},
        CommentCase{"EntityInLanguage", "  <comment xml:lang=\"d&#101;\">Textdatei</comment>\n", kGerman, "Textdatei"},
        CommentCase{"NoCommentForAnyLanguage", "  <comment xml:lang=\"fr\">Fichier</comment>\n", kGerman, std::nullopt},
        CommentCase{"NoCommentAtAll", "", kPlain, std::nullopt},
        CommentCase{"UnknownEntityLeftToGio", "  <comment>&nbsp;Text</comment>\n", kPlain, std::nullopt},
        CommentCase{"MarkupInsideLeftToGio", "  <comment>Te<b>x</b>t</comment>\n", kPlain, std::nullopt},
        CommentCase{"CdataLeftToGio", "  <comment><![CDATA[Text]]></comment>\n", kPlain, std::nullopt},
        CommentCase{"UnterminatedTagLeftToGio", "  <comment xml:lang=\"de>Text</comment>\n", kPlain, std::nullopt},
        // Found by the fuzz target: the description held the NUL.
        CommentCase{"NulLeftToGio", std::string("  <comment>-\0\2</comment>\n", 25), kPlain, std::nullopt},
        CommentCase{"NotUtf8LeftToGio", "  <comment>Textdatei \xE4</comment>\n", kPlain, std::nullopt},
        CommentCase{"Utf8Kept", "  <comment>Textdatei \xC3\xA4</comment>\n", kPlain, "Textdatei \xC3\xA4"}),
    [](const ::testing::TestParamInfo<CommentCase>& info) { return info.param.name; });

TEST(CommentInTypeFile, CutOffFilesLeftToGio) {
    for (const std::string text : {"<mime-type><comment>Text", "<mime-type><comment xml:lang=\"de\"",
                                   "<mime-type><!-- <comment>Text</comment>"}) {
        EXPECT_EQ(comment_in_type_file(text, kPlain), std::nullopt) << text;
    }
}

TEST(DecodeXmlText, CharacterReferences) {
    struct Case {
        std::string text;
        std::optional<std::string> expected;
    };
    const std::vector<Case> cases = {
        {"plain", "plain"},
        {"", ""},
        {"&#233;t&#xE9;", "\xC3\xA9t\xC3\xA9"},
        {"&#x20AC;", "\xE2\x82\xAC"},
        {"&#x1F600;", "\xF0\x9F\x98\x80"},
        {"&#x10FFFF;", "\xF4\x8F\xBF\xBF"},
        {"&amp;amp;", "&amp;"},
        {"&#0;", std::nullopt},
        {"&#xD800;", std::nullopt},
        {"&#xFFFE;", std::nullopt},
        {"&#x110000;", std::nullopt},
        {"&#99999999999999999999;", std::nullopt},
        {"&#;", std::nullopt},
        {"&#x;", std::nullopt},
        {"&#12a;", std::nullopt},
        {"&#X41;", std::nullopt},
        {"&;", std::nullopt},
        {"a & b", std::nullopt},
        {"&amp", std::nullopt},
        {"&AMP;", std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(decode_xml_text(c.text), c.expected) << c.text;
}

}  // namespace
}  // namespace plat
