/*
 * Implements the WineTest fixture and its helpers. SetUp stops on a missing display prerequisite.
 * make_prefix() names the prefix after the running test. start() launches a program in that prefix
 * with HWM_RECORD pointing at record_file(), and it keeps every Process until TearDown.
 * recorded_starts() and wait_for_start() read back the lines appended to that file. The free
 * functions wait for Wine windows, take a screenshot once drawing settles, check a window's size
 * against twips, and compare paths ignoring case.
 */
#include "wine_test.h"

#include <algorithm>
#include <cctype>
#include <fstream>

#include "pixels.h"
#include "screenshots.h"

namespace e2e::wine {

namespace fs = std::filesystem;

void WineTest::SetUp() {
    const std::string missing = x::missing_prerequisite();
    ASSERT_TRUE(missing.empty()) << missing;
}

void WineTest::TearDown() {
    // The processes are ended before the prefix, whose destructor then stops wineserver. A failed
    // test keeps its prefix on disk.
    processes_.clear();
    if (prefix_ && HasFailure()) prefix_->keep();
    prefix_.reset();
}

void WineTest::make_prefix(const std::vector<fs::path>& registry_files) {
    const auto* test = testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string(test->test_suite_name()) + "." + test->name();
    // Parameterised names contain '/', for example
    // "WordProcessors/SelectorUnderWine.Scan…/LibreOffice". The dashes keep each prefix to one
    // folder under kPrefixes.
    std::replace(name.begin(), name.end(), '/', '-');
    prefix_ = std::make_unique<WinePrefix>(kPrefixes / name, registry_files);
}

Process& WineTest::start(const std::string& program, std::vector<std::string> arguments, Environment environment,
                         const fs::path& working_folder) {
    // emplace leaves a caller's own HWM_RECORD in place, which is how a start can be recorded in a
    // separate file.
    environment.emplace("HWM_RECORD", z_path(record_file()));
    Launch launch = prefix_->launch(program, std::move(arguments), std::move(environment));
    launch.working_folder = working_folder.string();
    return start_native(launch);
}

Process& WineTest::start_native(const Launch& launch) {
    // Each Process is held through a unique_ptr, so the reference returned here stays valid as the
    // vector grows.
    processes_.push_back(std::make_unique<Process>(launch));
    return *processes_.back();
}

std::vector<std::string> WineTest::recorded_starts() const {
    std::vector<std::string> starts;
    std::ifstream in(record_file(), std::ios::binary);
    for (std::string line; std::getline(in, line);) starts.push_back(line);
    return starts;
}

std::optional<std::string> WineTest::wait_for_start(std::chrono::milliseconds timeout) const {
    std::optional<std::string> first;
    // Polls the record file until it has a line, and returns only the first. Later starts are
    // ignored.
    wait_until(
        [&] {
            const auto starts = recorded_starts();
            if (!starts.empty()) first = starts.front();
            return first.has_value();
        },
        timeout);
    return first;
}

void WineTest::install_in_prefix(const fs::path& program, const std::string& windows_path) {
    const fs::path target = prefix_->on_drive_c(windows_path);
    fs::create_directories(target.parent_path());
    fs::copy_file(program, target, fs::copy_options::overwrite_existing);
}

void WineTest::install_program_folder(const std::string& windows_path) {
    // Without overwrite options, the copy fails if the target files already exist, so this is
    // meant for a fresh prefix.
    fs::copy(kPrograms, prefix_->on_drive_c(windows_path), fs::copy_options::recursive);
}

x::WindowId wait_for_window_of_program(const std::string& program_file, const std::string& title) {
    return x::wait_for_window_of_class(program_file, title, kWineWindow);
}

x::WindowId wait_for_wine_window(const std::string& title, const std::vector<x::WindowId>& except) {
    return x::wait_for_window(title, kWineWindow, except);
}

bool keep_settled_screenshot(const x::WindowId& window, const std::string& name) {
    std::optional<x::Pixels> last;
    wait_until(
        [&] {
            auto now = x::capture(window);
            // The picture counts as settled when two captures in a row have the same size and zero
            // differing pixels. It polls every 300 ms for up to 10 s, and the picture is kept even
            // if it never settles.
            const bool settled = now && last && now->width() == last->width() && now->height() == last->height() &&
                                 x::differences(*now, *last, {0, 0, now->width(), now->height()}) == 0;
            last = std::move(now);
            return settled;
        },
        10s, 300ms);
    return keep_screenshot(window, name);
}

void expect_client_area_of(const x::WindowId& window, int width_twips, int height_twips) {
    // Uses 15 twips per pixel. For example, 8565 x 4260 twips gives 571 x 284 pixels, so the
    // client area must be 555–571 wide and 236–284 high.
    constexpr int kFrameWidth = 16, kFrameHeight = 48;
    const x::Geometry client = x::geometry(window);
    EXPECT_LE(client.width, width_twips / 15);
    EXPECT_GE(client.width, width_twips / 15 - kFrameWidth);
    EXPECT_LE(client.height, height_twips / 15);
    EXPECT_GE(client.height, height_twips / 15 - kFrameHeight);
}

bool same_ignoring_case(const std::string& a, const std::string& b) {
    // The four-iterator std::equal returns false for strings of different lengths. Passing
    // unsigned char keeps std::tolower defined for bytes above 127.
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](unsigned char x, unsigned char y) {
        return std::tolower(x) == std::tolower(y);
    });
}

}  // namespace e2e::wine
