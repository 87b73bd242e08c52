// The association scan: which keys are probed, what each product test
// finds, and what passes from one probe and one scan to the next.
#include <gtest/gtest.h>

#include "selector_run.h"

namespace {

using namespace selector_test;
using Strings = std::vector<std::string>;

// One registered extension with its program, and what the scan should leave: the product variables
// and dp as products() reports them, the enabled product buttons, the hidden report text and
// Command10's caption.
struct ProductCase {
    const char* name;
    std::string key;
    std::string program;
    std::map<std::string, std::string> variables;  // ww1... and dp, when set
    Strings enabled;                                // of Command3, 4, 11, 5
    std::string report;
    std::string command10;
};

class ScanProducts : public testing::TestWithParam<ProductCase> {};

// start() scans twice. Each scan clears List1 and resets the report to "\r", so only one row and
// one scan's report survive. A found product appends "\r" plus its text, hence the leading "\r\r".
TEST_P(ScanProducts, FillsVariablesReportAndButtons) {
    const auto& c = GetParam();
    SelectorRun run;
    run.type(c.key, "Document", c.program);
    auto& form = run.start();
    EXPECT_EQ(products(form), c.variables);
    Strings enabled;
    for (const char* name : {"Command3", "Command4", "Command11", "Command5"})
        if (run.enabled(name)) enabled.push_back(name);
    EXPECT_EQ(enabled, c.enabled);
    EXPECT_EQ(run.report(), c.report);
    EXPECT_EQ(run.control("Command10").caption(), c.command10);
    EXPECT_EQ(run.rows(), Strings{c.key + "\tDocument\t" + c.program});
}

const std::string kOffice = "c:\\Program Files\\Office\\WINWORD.EXE";
const std::string kCorel = "c:\\Corel\\wpwin17.exe";
// This path holds both "open" and "swriter", so the OpenOffice and LibreOffice tests both match.
const std::string kSoffice = "c:\\Program Files\\OpenOffice 4\\program\\swriter.exe";
const std::string kLibre = "c:\\Program Files\\LibreOffice\\program\\swriter.exe";
const std::string kWrite = "c:\\Windows\\write.exe";

// Traces: write.exe for .doc finds nothing, because the WordPad test runs only for .rtf, yet
// Command10 takes the path. Word for .rtf fills both ww1 and dp. A .rtf row adds the
// default-processor line before any Found line. Command10 stays "Unavailable" for every key except
// a non-blank .doc, and the all-space .doc program is kept in the row.
INSTANTIATE_TEST_SUITE_P(
    Products, ScanProducts,
    testing::Values(
        ProductCase{"word_in_capitals_for_doc", ".doc", kOffice, {{"ww1", kOffice}}, {"Command3"},
                    "\r\r     Found Microsoft Word at " + kOffice, kOffice},
        ProductCase{"wordperfect_for_wpd", ".wpd", kCorel, {{"wp1", kCorel}}, {"Command4"},
                    "\r\r     Found WordPerfect at " + kCorel, "Unavailable"},
        ProductCase{"open_and_swriter_fill_both", ".odt", kSoffice, {{"oo1", kSoffice}, {"lo1", kSoffice}},
                    {"Command11", "Command5"},
                    "\r\r     Found OpenOffice at " + kSoffice + "\r     Found LibreOffice at " + kSoffice,
                    "Unavailable"},
        ProductCase{"libreoffice_for_odt", ".odt", kLibre, {{"lo1", kLibre}}, {"Command11"},
                    "\r\r     Found LibreOffice at " + kLibre, "Unavailable"},
        ProductCase{"wordpad_for_rtf", ".rtf", kWrite, {{"wr1", kWrite}, {"dp", kWrite}}, {},
                    "\r\r\n     Default word processor: " + kWrite + " (Document)\r\r      Found Microsoft WordPad at " +
                        kWrite,
                    "Unavailable"},
        ProductCase{"write_exe_for_doc_is_no_wordpad", ".doc", kWrite, {}, {}, "\r", kWrite},
        ProductCase{"word_for_rtf_is_also_dp", ".rtf", kOffice, {{"ww1", kOffice}, {"dp", kOffice}}, {"Command3"},
                    "\r\r\n     Default word processor: " + kOffice + " (Document)\r\r     Found Microsoft Word at " +
                        kOffice,
                    "Unavailable"},
        ProductCase{"blank_doc_result_keeps_the_caption", ".doc", "   ", {}, {}, "\r", "Unavailable"}),
    [](const auto& info) { return std::string(info.param.name); });

// One registry key, its type name, and whether the scan should probe it.
struct KeyCase {
    const char* name;
    std::string key;
    std::string type_name;  // "" for none
    bool probed;
};

class ScanKeys : public testing::TestWithParam<KeyCase> {};

// Every key starting with a point gets a type-name request in each scan, probed or not. Only .doc,
// .rtf, .wpd and .odt are probed, compared exactly, and .doc also needs a non-empty type name. So
// .DOC, .docx and .rtf1 are skipped, and the key without a point gets no request at all.
TEST_P(ScanKeys, ProbesOnlyTheFourKeysSpelledExactly) {
    const auto& c = GetParam();
    SelectorRun run;
    run.type(c.key, c.type_name, "c:\\apps\\winword.exe");
    auto& form = run.start();
    const bool dotted = c.key[0] == '.';
    const Strings requests = dotted ? Strings{c.key, c.key} : Strings{};
    EXPECT_EQ(run.api.type_name_requests, requests)
        << "every key with a leading point is asked about, in each scan";
    if (c.probed) {
        // Two lookups, one per scan, both on the config folder's test file; f keeps only "test"
        // plus the key.
        EXPECT_EQ(run.api.find_calls, Strings(2, kConfig + "test" + c.key));
        EXPECT_EQ(run.rows(), Strings{c.key + "\t" + c.type_name + "\tc:\\apps\\winword.exe"});
        EXPECT_EQ(form.ww1, "c:\\apps\\winword.exe");
        EXPECT_EQ(form.f, "test" + c.key);
        EXPECT_EQ(run.drive.read(kConfig + "test" + c.key), "");
        EXPECT_TRUE(run.drive.exists(kConfig + "test" + c.key));
    } else {
        EXPECT_TRUE(run.api.find_calls.empty());
        EXPECT_TRUE(run.rows().empty());
        EXPECT_TRUE(products(form).empty());
        EXPECT_FALSE(run.enabled("Command3"));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Keys, ScanKeys,
    testing::Values(KeyCase{"doc_with_type_name", ".doc", "Word Document", true},
                    KeyCase{"doc_without_type_name", ".doc", "", false},
                    KeyCase{"rtf_without_type_name", ".rtf", "", true},
                    KeyCase{"wpd_without_type_name", ".wpd", "", true},
                    KeyCase{"odt_with_type_name", ".odt", "ODF Text", true},
                    KeyCase{"doc_in_capitals", ".DOC", "Word Document", false},
                    KeyCase{"docx", ".docx", "Word Document", false},
                    KeyCase{"rtf1", ".rtf1", "Rich Text", false},
                    KeyCase{"no_leading_point", "Word.Document.8", "Word Document", false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ScanCarry, AFailedProbeReusesTheProgramOfTheProbeBefore) {
    SelectorRun run;
    run.type(".doc", "Word Document", kOffice);
    run.type(".rtf", "Rich Text");  // no program: result 31
    auto& form = run.start();
    EXPECT_EQ(form.dp, kOffice);
    EXPECT_EQ(run.rows(), (Strings{".doc\tWord Document\t" + kOffice, ".rtf\tRich Text\t" + kOffice}));
    EXPECT_EQ(run.report(), "\r\r     Found Microsoft Word at " + kOffice + "\r\n     Default word processor: " +
                                kOffice + " (Rich Text)\r\r     Found Microsoft Word at " + kOffice);
}

// The failing .odt probe shows no message. kWrite holds none of winword, wpwin, open or swriter,
// so even with the carried cl, .odt adds nothing to the report.
TEST(ScanCarry, TheSecondScanStartsWithTheFirstScansProgramAndKeepsOnlyItsRows) {
    SelectorRun run;
    run.type(".odt", "ODF Text");  // sorts first, probed first, never found
    run.type(".rtf", "Rich Text", kWrite);
    run.api.fail_codes[".odt"] = 2;
    auto& form = run.start();
    // In the first scan .odt came before anything was found; its row then
    // ended after the second tab. Only the second scan's rows are left.
    EXPECT_EQ(run.rows(), (Strings{".odt\tODF Text\t" + kWrite, ".rtf\tRich Text\t" + kWrite}));
    EXPECT_EQ(form.cl, kWrite);
    EXPECT_EQ(run.report(), "\r\r\n     Default word processor: " + kWrite + " (Rich Text)\r\r      Found Microsoft WordPad at " +
                                kWrite);
}

// Nothing registered has a program, so dp copies an empty cl, and the default line shows an empty
// path before " (Rich Text)".
TEST(ScanCarry, NothingFoundYetLeavesTheRowAndDefaultLineEmpty) {
    SelectorRun run;
    run.type(".rtf", "Rich Text");
    auto& form = run.start();
    EXPECT_EQ(run.rows(), Strings{".rtf\tRich Text\t"});
    EXPECT_EQ(run.report(), "\r\r\n     Default word processor:  (Rich Text)\r");
    EXPECT_TRUE(form.dp.empty());
    EXPECT_TRUE(form.cl.empty());
}

// Both paths hold winword, and the .wpd key runs the Word test too, so ww1 ends with the later
// path. Command10 takes only the .doc program.
TEST(ScanCarry, AProductFoundForSeveralKeysKeepsTheLastPath) {
    SelectorRun run;
    run.type(".doc", "Word Document", "c:\\old\\winword.exe");
    run.type(".wpd", "WordPerfect", "c:\\new\\winword.exe");
    auto& form = run.start();
    EXPECT_EQ(form.ww1, "c:\\new\\winword.exe");
    EXPECT_EQ(run.control("Command10").caption(), "c:\\old\\winword.exe");
    EXPECT_EQ(run.report(), "\r\r     Found Microsoft Word at c:\\old\\winword.exe\r     Found Microsoft Word at "
                            "c:\\new\\winword.exe");
}

// Only the lookup's result and buffer vary. 32 counts as success and fills cl and dp; 31 and 11
// leave them empty. 42 with 260 bytes and no NUL also leaves cl empty. None of them shows a
// message.
TEST(ScanResults, ThirtyTwoIsSuccessButABufferWithoutNulKeepsCl) {
    struct Case {
        const char* name;
        std::intptr_t result;
        bool nul;
        std::string cl;
    };
    const Case cases[] = {
        {"exactly_32", 32, true, "c:\\apps\\winword.exe"},
        {"31_no_association", 31, true, ""},
        {"11_bad_format", 11, true, ""},
        {"no_nul_in_buffer", 42, false, ""},
    };
    for (const auto& c : cases) {
        SelectorRun run;
        run.type(".rtf", "Rich Text");
        run.api.find_answer = [&](const std::string&, char* result) {
            std::string text = "c:\\apps\\winword.exe";
            if (c.nul) {
                std::memcpy(result, text.c_str(), text.size() + 1);
            } else {
                text.resize(260, 'x');
                std::memcpy(result, text.data(), 260);
            }
            return c.result;
        };
        auto& form = run.start();
        EXPECT_EQ(form.cl, c.cl) << c.name;
        EXPECT_EQ(form.dp, c.cl) << c.name;
        EXPECT_TRUE(run.ui.boxes.empty()) << c.name;
    }
}

// Enumeration stops silently at index 2 with code 5, so .doc and .rtf are scanned and .wpd never
// is. ww1, wr1 and dp are set, WordPerfect isn't found, and only two rows appear.
TEST(ScanResults, AnEnumerationErrorKeepsWhatCameBefore) {
    SelectorRun run;
    run.type(".doc", "Word Document", kOffice);
    run.type(".rtf", "Rich Text", kWrite);
    run.type(".wpd", "WordPerfect", kCorel);
    run.api.enum_error_at = 2;
    run.api.enum_error = 5;
    auto& form = run.start();
    EXPECT_EQ(products(form), (std::map<std::string, std::string>{{"ww1", kOffice}, {"wr1", kWrite}, {"dp", kWrite}}));
    EXPECT_FALSE(run.enabled("Command4"));
    EXPECT_EQ(run.rows().size(), 2u);
    EXPECT_TRUE(run.ui.boxes.empty());
    EXPECT_TRUE(run.ui.shown());
}

TEST(ScanResults, AKeyNameLongerThanTheBufferEndsTheScan) {
    SelectorRun run;
    run.type(".doc", "Word Document", kOffice);
    run.type("." + std::string(300, 'a'), "Long");
    run.type(".rtf", "Rich Text", kWrite);
    auto& form = run.start();
    EXPECT_EQ(form.ww1, kOffice);
    EXPECT_TRUE(form.dp.empty());
}

}  // namespace
