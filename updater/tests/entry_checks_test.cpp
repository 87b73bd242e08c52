// The pure checks on one manifest entry.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "updater/entry_checks.h"
#include "updater/manifest_entry.h"
#include "updater/update_server.h"

namespace {

// Passing names include a "..\" that climbs back out of a subfolder, "a..b" and "..a" which are no
// parent step, a doubled separator and a trailing blank.
TEST(StaysInProgramFolder, AcceptsNamesInTheFolderAndBelow) {
    for (const char* name : {"a.dll", "a b.dll", "sub\\a.dll", "sub/a.dll", "sub\\..\\a.dll", ".\\a.dll",
                             "a..b", "..a", "sub\\\\a", "a.dll "}) {
        EXPECT_TRUE(updater::stays_in_program_folder(name)) << name;
    }
}

// Refused: empty, rooted or drive names, any colon, a climb above the folder, names ending at the
// folder itself such as "sub\\.." and "./.", and control characters; the NUL case is built with
// length 3 so the string keeps its bytes after the NUL.
TEST(StaysInProgramFolder, RefusesNamesThatLeadElsewhere) {
    for (const std::string& name : std::vector<std::string>{"", "\\a", "/a", "c:a", "a:b", "..", "..\\a", "a\\..\\..\\b", "a/../..",
                                   "sub\\..", "./.", "a\x7f", "a\nb", std::string("a\0b", 3)}) {
        EXPECT_FALSE(updater::stays_in_program_folder(name)) << name;
    }
}

struct SizeCase {
    const char* size;
    long long length;
    bool matches;
};

// Only decimal digits with spaces around them match: signs, tabs, separators and fractions fail,
// the empty or blank text is no zero, and the largest 64-bit value matches while a 20-digit one
// fails instead of wrapping.
TEST(SizeMatches, OnlyPlainDigitsWithBlanksAroundCountAsANumber) {
    const SizeCase cases[] = {
        {"5", 5, true},        {" 5 ", 5, true},      {"005", 5, true},       {"0", 0, true},
        {"6", 5, false},       {"", 0, false},        {"   ", 0, false},      {"+5", 5, false},
        {"-5", -5, false},     {"5.0", 5, false},     {"5,000", 5000, false}, {"5 000", 5000, false},
        {"5a", 5, false},      {"\t5", 5, false},     {"5--6", 5, false},
        {"9223372036854775807", 9223372036854775807LL, true},
        {"99999999999999999999", 0, false},
    };
    for (const auto& c : cases) EXPECT_EQ(updater::size_matches(c.size, c.length), c.matches) << '"' << c.size << '"';
}

// trim_blanks strips spaces but not tabs; split_entry cuts at the first "--", keeping blanks on
// both sides and any later "--" in the size, gives two empty parts for "--" alone and nothing for
// a line without the pair.
TEST(ManifestEntry, TrimsOnlySpacesAndSplitsAtTheFirstPair) {
    EXPECT_EQ(updater::trim_blanks("  a--1  "), "a--1");
    EXPECT_EQ(updater::trim_blanks("\ta--1\t"), "\ta--1\t");
    EXPECT_EQ(updater::trim_blanks("    "), "");
    const auto entry = updater::split_entry("a -- 5--6");
    ASSERT_TRUE(entry);
    EXPECT_EQ(entry->entryname, "a ");
    EXPECT_EQ(entry->entrysize, " 5--6");
    EXPECT_FALSE(updater::split_entry("a-b"));
    const auto empty = updater::split_entry("--");
    ASSERT_TRUE(empty);
    EXPECT_EQ(empty->entryname, "");
    EXPECT_EQ(empty->entrysize, "");
}

// Hosts may carry a port, which is kept in each address.
TEST(UpdateServer, BuildsTheAddressesFromTheHosts) {
    const auto server = updater::UpdateServer::for_hosts("http", "127.0.0.1:18643", "localhost:18643");
    EXPECT_EQ(server.filelisturl, "http://127.0.0.1:18643/2020vezivezeve/filelist.htm");
    EXPECT_EQ(server.updatebaseurl, "http://localhost:18643/2020vezivezeve/");
    EXPECT_EQ(server.setupurl, "https://localhost:18643/2020zeruzid/2020vadov.exe");
}

}  // namespace
