// Each Windows program file carries the program icon and, where the program
// has them, its version texts, read back the way the file's properties and
// the shell read them.
#include <windows.h>

#include <gtest/gtest.h>

#include <cctype>
#include <cstdio>
#include <cstring>
#include <ostream>
#include <string>
#include <vector>

#include "pictures/pictures.h"

namespace {

// The build names its files by their paths on the build machine, which
// Wine shows as drive Z:.
std::string windows_path(std::string path) {
  if (path.empty() || path.front() != '/') return path;
  for (char& c : path)
    if (c == '/') c = '\\';
  return "Z:" + path;
}

struct Program {
  const char* name;
  const char* file;  // empty when the build makes no such program
};

void PrintTo(const Program& program, std::ostream* out) { *out << program.name; }

const Program kLauncher{"launcher", HWM_LAUNCHER_FILE};
const Program kSelector{"selector", HWM_SELECTOR_FILE};
const Program kUpdater{"updater", HWM_UPDATER_FILE};
const Program kCopier{"copier", HWM_COPIER_FILE};

std::string test_name(const char* program, const char* detail) {
  std::string name = std::string(program) + "_" + detail;
  for (char& c : name)
    if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
  return name;
}

// ---------------------------------------------------------------- version texts

// The version block of a file; empty when it has none.
std::vector<char> version_block(const std::string& file) {
  DWORD ignored = 0;
  const DWORD size = GetFileVersionInfoSizeA(file.c_str(), &ignored);
  std::vector<char> block(size);
  if (size == 0 || !GetFileVersionInfoA(file.c_str(), 0, size, block.data())) block.clear();
  return block;
}

// A text of the block's first language, as the file's properties show it.
bool version_text(const std::vector<char>& block, const char* field, std::string& text) {
  struct Translation {
    WORD language, code_page;
  };
  Translation* translations = nullptr;
  UINT length = 0;
  if (!VerQueryValueA(block.data(), "\\VarFileInfo\\Translation", reinterpret_cast<void**>(&translations), &length) ||
      length < sizeof(Translation))
    return false;
  char query[96];
  std::snprintf(query, sizeof query, "\\StringFileInfo\\%04x%04x\\%s", translations->language,
                translations->code_page, field);
  char* value = nullptr;
  if (!VerQueryValueA(block.data(), query, reinterpret_cast<void**>(&value), &length)) return false;
  text.assign(value, std::strlen(value));
  return true;
}

struct VersionCase {
  Program program;
  const char* field;
  const char* expected;
};

void PrintTo(const VersionCase& c, std::ostream* out) { *out << c.program.name << " " << c.field; }

class VersionTexts : public ::testing::TestWithParam<VersionCase> {};

TEST_P(VersionTexts, HoldTheTextExactly) {
  const VersionCase& c = GetParam();
  if (*c.program.file == '\0') GTEST_SKIP() << "the " << c.program.name << " is not built here";
  const std::vector<char> block = version_block(windows_path(c.program.file));
  ASSERT_FALSE(block.empty()) << c.program.file << " carries no version information";
  std::string text;
  ASSERT_TRUE(version_text(block, c.field, text)) << "no field " << c.field;
  EXPECT_EQ(text, c.expected);
}

constexpr const char* kUpdaterText = "Hollowmere Update Utility";
constexpr const char* kCopierText = "Hollowmere - HWMCOPY - Copies previous year data files to current year location";

// Every descriptive text field of a program holds one and the same text.
const VersionCase kVersionCases[] = {
    {kUpdater, "FileVersion", "1.00"},
    {kUpdater, "ProductVersion", "1.00"},
    {kUpdater, "InternalName", "2020-Hollowmere-Internet-Update"},
    {kUpdater, "OriginalFilename", "2020-Hollowmere-Internet-Update.exe"},
    {kUpdater, "FileDescription", kUpdaterText},
    {kUpdater, "ProductName", kUpdaterText},
    {kUpdater, "CompanyName", kUpdaterText},
    {kUpdater, "LegalCopyright", kUpdaterText},
    {kUpdater, "LegalTrademarks", kUpdaterText},
    {kUpdater, "Comments", kUpdaterText},
    {kCopier, "FileVersion", "1.00"},
    {kCopier, "ProductVersion", "1.00"},
    {kCopier, "InternalName", "2020hwmcopy"},
    {kCopier, "OriginalFilename", "2020hwmcopy.exe"},
    {kCopier, "FileDescription", kCopierText},
    {kCopier, "ProductName", kCopierText},
    {kCopier, "CompanyName", kCopierText},
    {kCopier, "LegalCopyright", kCopierText},
    {kCopier, "LegalTrademarks", kCopierText},
    {kCopier, "Comments", "2020 Hollowmere - HWMCOPY - Copies previous year data files to current year location"},
};

INSTANTIATE_TEST_SUITE_P(ProgramFiles, VersionTexts, ::testing::ValuesIn(kVersionCases),
                         [](const auto& info) { return test_name(info.param.program.name, info.param.field); });

class VersionNumbers : public ::testing::TestWithParam<Program> {};

// The numbers beside the texts (what sorts and compares versions) say 1.00 too.
TEST_P(VersionNumbers, FileAndProductVersionAreOnePointZero) {
  const Program& program = GetParam();
  if (*program.file == '\0') GTEST_SKIP() << "the " << program.name << " is not built here";
  const std::vector<char> block = version_block(windows_path(program.file));
  ASSERT_FALSE(block.empty());
  VS_FIXEDFILEINFO* fixed = nullptr;
  UINT length = 0;
  ASSERT_TRUE(VerQueryValueA(block.data(), "\\", reinterpret_cast<void**>(&fixed), &length));
  ASSERT_GE(length, sizeof(VS_FIXEDFILEINFO));
  EXPECT_EQ(fixed->dwSignature, 0xFEEF04BDu);
  EXPECT_EQ(fixed->dwFileVersionMS, MAKELONG(0, 1));
  EXPECT_EQ(fixed->dwFileVersionLS, 0u);
  EXPECT_EQ(fixed->dwProductVersionMS, MAKELONG(0, 1));
  EXPECT_EQ(fixed->dwProductVersionLS, 0u);
  EXPECT_EQ(fixed->dwFileType, static_cast<DWORD>(VFT_APP));
}

INSTANTIATE_TEST_SUITE_P(ProgramFiles, VersionNumbers, ::testing::Values(kUpdater, kCopier),
                         [](const auto& info) { return test_name(info.param.name, "numbers"); });

// ---------------------------------------------------------------- icon

// A program's resource as raw bytes; empty when it has none.
std::vector<unsigned char> resource_bytes(HMODULE module, LPCSTR name, LPCSTR type) {
  HRSRC found = FindResourceA(module, name, type);
  if (found == nullptr) return {};
  HGLOBAL loaded = LoadResource(module, found);
  const auto* data = static_cast<const unsigned char*>(LockResource(loaded));
  if (data == nullptr) return {};
  return {data, data + SizeofResource(module, found)};
}

class ProgramIcon : public ::testing::TestWithParam<Program> {};

// The shell shows a program file with its first icon group: ours, whose one
// image is the icon file's image, byte for byte.
TEST_P(ProgramIcon, IsTheGeneratedIcon) {
  const Program& program = GetParam();
  if (*program.file == '\0') GTEST_SKIP() << "the " << program.name << " is not built here";
  HMODULE module = LoadLibraryExA(windows_path(program.file).c_str(), nullptr,
                                  LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE);
  ASSERT_NE(module, nullptr) << program.file << ": error " << GetLastError();

  const std::vector<unsigned char> group = resource_bytes(module, MAKEINTRESOURCEA(1), RT_GROUP_ICON);
  // GRPICONDIR (reserved, type, count) and one 14-byte entry ending in the image's resource number.
  ASSERT_EQ(group.size(), 6u + 14u) << "icon group 1";
  EXPECT_EQ(group[2] | group[3] << 8, 1);
  ASSERT_EQ(group[4] | group[5] << 8, 1);
  EXPECT_EQ(group[6], pictures::kIconSize);
  EXPECT_EQ(group[7], pictures::kIconSize);
  const WORD image_id = static_cast<WORD>(group[18] | group[19] << 8);
  const std::vector<unsigned char> image = resource_bytes(module, MAKEINTRESOURCEA(image_id), RT_ICON);
  FreeLibrary(module);

  const pictures::Blob ico = pictures::icon_ico();
  constexpr std::size_t kImageOffset = 6 + 16;  // after the file's directory and its one entry
  ASSERT_EQ(image.size(), ico.size - kImageOffset);
  EXPECT_EQ(std::memcmp(image.data(), ico.data + kImageOffset, image.size()), 0);
}

INSTANTIATE_TEST_SUITE_P(ProgramFiles, ProgramIcon, ::testing::Values(kLauncher, kSelector, kUpdater, kCopier),
                         [](const auto& info) { return test_name(info.param.name, "icon"); });

}  // namespace
