/*
 * Makes and removes the per-test Wine prefix. The constructor deletes any old folder, then runs
 * "cmd /c exit" through kWineRun with the folder and the colon-joined registry files in the
 * environment; if that does not exit with 0 within 180 s, it throws. The destructor ends the
 * prefix's wineserver and waits for every process in it, then deletes the folder unless keep() was
 * called. on_drive_c() and profile() turn Windows paths into Linux paths under drive_c. launch()
 * builds a kWineRun command line for a program in this prefix.
 */
#include "wine_prefix.h"

#include <pwd.h>
#include <unistd.h>

#include <algorithm>
#include <stdexcept>
#include <system_error>

#include "wine_paths.h"

namespace e2e::wine {

namespace {

namespace fs = std::filesystem;

// The first prefix also makes the template (wineboot): that takes a while
// on a loaded machine.
constexpr auto kMakePrefix = 180s;

// For example, {a.reg, b.reg} with ':' gives "a.reg:b.reg". An empty list gives "".
std::string joined(const std::vector<fs::path>& files, char separator) {
    std::string text;
    for (const auto& file : files) {
        if (!text.empty()) text += separator;
        text += file.string();
    }
    return text;
}

// Wine names the profile folder after the Linux user.
std::string user_name() {
    const passwd* user = getpwuid(getuid());
    // If the user has no passwd entry, "root" is used as the name.
    return user != nullptr ? user->pw_name : "root";
}

}  // namespace

// For example, /tmp/t/starts.txt becomes Z:\tmp\t\starts.txt.
std::string z_path(const fs::path& native) {
    std::string path = "Z:" + native.string();
    std::replace(path.begin(), path.end(), '/', '\\');
    return path;
}

WinePrefix::WinePrefix(fs::path folder, const std::vector<fs::path>& registry_files) : folder_(std::move(folder)) {
    // Removed first, so that nothing from a prefix kept after an earlier failure carries over.
    fs::remove_all(folder_);
    Process make({kWineRun, {"cmd", "/c", "exit"}, {{"HWM_WINE_PREFIX", folder_.string()},
                                                   {"HWM_WINE_REG", joined(registry_files, ':')}}, {}});
    const auto status = make.wait_for_exit(kMakePrefix);
    if (!status || *status != 0) throw std::runtime_error("the Wine prefix " + folder_.string() + " was not made");
}

WinePrefix::~WinePrefix() {
    // "-k" kills the prefix's server and its programs, and "-w" then waits until they have gone.
    // Each wait is capped at 30 s so teardown cannot hang.
    Process end_server({"wineserver", {"-k"}, {{"WINEPREFIX", folder_.string()}}, {}});
    end_server.wait_for_exit(30s);
    // Waits until every process of the prefix has gone.
    Process wait_server({"wineserver", {"-w"}, {{"WINEPREFIX", folder_.string()}}, {}});
    wait_server.wait_for_exit(30s);
    if (keep_) return;
    std::error_code ignored;
    fs::remove_all(folder_, ignored);
    fs::remove(folder_.string() + ".lock", ignored);
}

fs::path WinePrefix::on_drive_c(const std::string& windows_path) const {
    // Everything after the first ':' is kept. Without a ':', find gives npos and npos + 1 wraps to
    // 0, so the whole string is kept. For example, "C:\Hollowmere\a.exe" becomes
    // "Hollowmere/a.exe".
    std::string relative = windows_path.substr(windows_path.find(':') + 1);
    std::replace(relative.begin(), relative.end(), '\\', '/');
    while (!relative.empty() && relative.front() == '/') relative.erase(0, 1);
    return drive_c() / relative;
}

fs::path WinePrefix::profile() const { return drive_c() / "users" / user_name(); }

Launch WinePrefix::launch(const std::string& program, std::vector<std::string> arguments,
                          Environment environment) const {
    arguments.insert(arguments.begin(), program);
    // This is set with assignment, so a caller's HWM_WINE_PREFIX is overwritten and the program
    // always runs in this prefix.
    environment["HWM_WINE_PREFIX"] = folder_.string();
    return {kWineRun, std::move(arguments), std::move(environment), {}};
}

}  // namespace e2e::wine
