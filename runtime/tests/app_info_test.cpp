/*
 * Checks that AppInfo::from_process keeps the title and takes the running executable's folder,
 * both native and as a drive path. The arguments after the program name are joined with single
 * blanks, and each argument keeps its own quotes and blanks.
 */
#include "runtime/app_info.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "test_support.h"

namespace rt {
namespace {

std::string own_folder() { return std::filesystem::canonical("/proc/self/exe").parent_path().string(); }

TEST(AppInfo, FolderOfTheExecutableAndArgumentsJoinedByOneBlank) {
    char program[] = "prog";
    char first[] = "\"c:\\doc.rtf\"";
    char second[] = "two  blanks";
    char* argv[] = {program, first, second, nullptr};
    AppInfo info = AppInfo::from_process("hwm-wp", 3, argv, PathSpace());
    EXPECT_EQ(info.title, "hwm-wp");
    EXPECT_EQ(info.folder_native, own_folder());
    EXPECT_EQ(info.folder, PathSpace().to_windows(own_folder()));
    EXPECT_EQ(info.command, "\"c:\\doc.rtf\" two  blanks");
}

TEST(AppInfo, FolderOutsideEveryDriveStaysNative) {
    testing::TempFolder elsewhere;
    char program[] = "prog";
    char* argv[] = {program, nullptr};
    AppInfo info = AppInfo::from_process("t", 1, argv, PathSpace({{'d', elsewhere.path()}}));
    // No drive maps the executable's folder, so the folder stays native; with no arguments the
    // command is empty.
    EXPECT_EQ(info.folder, own_folder());
    EXPECT_EQ(info.command, "");
}

}  // namespace
}  // namespace rt
