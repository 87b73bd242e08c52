#pragma once
// The base of every test of the Windows programs under Wine: a display is
// required, the installed Windows program folder must have been laid out
// (else the test skips), and each test gets a Wine prefix of its own,
// ended with everything that runs in it when the test ends.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "process.h"
#include "testsupport/base/temp_folder.h"
#include "wine_paths.h"
#include "wine_prefix.h"
#include "x_display.h"

namespace e2e::wine {

using testbase::read_file;
using testbase::TempFolder;

class WineTest : public testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Makes this test's prefix with `registry_files` imported.
    void make_prefix(const std::vector<std::filesystem::path>& registry_files = {});
    WinePrefix& prefix() { return *prefix_; }
    const WinePrefix& prefix() const { return *prefix_; }

    // Started now in the test's prefix, killed at the end of the test. The
    // stand-ins append their command lines to record_file().
    // `working_folder` is a Linux path (the test's own when empty).
    Process& start(const std::string& program, std::vector<std::string> arguments = {}, Environment environment = {},
                   const std::filesystem::path& working_folder = {});
    Process& start_native(const Launch& launch);

    // The command lines the stand-ins were started with, in order.
    std::filesystem::path record_file() const { return temp_.path("starts.txt"); }
    std::vector<std::string> recorded_starts() const;
    // The first start recorded within `timeout`.
    std::optional<std::string> wait_for_start(std::chrono::milliseconds timeout) const;

    // Copies `program` into the prefix as `windows_path` (on drive C:).
    void install_in_prefix(const std::filesystem::path& program, const std::string& windows_path);
    // Copies the whole installed program folder into the prefix as `windows_path`.
    void install_program_folder(const std::string& windows_path);

    TempFolder temp_{"hwm-wine-e2e"};

private:
    std::unique_ptr<WinePrefix> prefix_;
    std::vector<std::unique_ptr<Process>> processes_;
};

// Keeps a picture of `window` (see keep_screenshot) once its drawing has
// settled: two pictures in a row the same.
bool keep_settled_screenshot(const x::WindowId& window, const std::string& name);

// The window's client area (its X window: no window manager frames it) for
// a window table's outer size: no larger, and smaller by no more than the
// platform's frame and title bar.
void expect_client_area_of(const x::WindowId& window, int width_twips, int height_twips);

// Equal but for the case of ASCII letters: Windows paths as the platform hands them back.
bool same_ignoring_case(const std::string& a, const std::string& b);

// Time for a Wine window to appear: Wine starts slower than a native program.
inline constexpr std::chrono::milliseconds kWineWindow = 30s;

// The visible window of `program_file` titled `title` (Wine names each
// window's class after its program file), within kWineWindow.
x::WindowId wait_for_window_of_program(const std::string& program_file, const std::string& title);
// A window titled `title`, within kWineWindow.
x::WindowId wait_for_wine_window(const std::string& title, const std::vector<x::WindowId>& except = {});

}  // namespace e2e::wine

// A program that the Windows build does not lay out yet has nothing to test.
#define WINE_SKIP_UNLESS_STAGED(file)                                                                          \
    if (!std::filesystem::exists(file))                                                                        \
    GTEST_SKIP() << (file) << " is missing: the tests under Wine need a Windows build (HWM_WINDOWS_BUILD, "    \
                             "see README)"
