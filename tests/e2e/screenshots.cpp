/*
 * Saves a window's screenshot with the run's artifacts and, only when HWM_UPDATE_SCREENSHOTS is
 * exactly "1", copies it over the documentation's copy.
 */
#include "screenshots.h"

#include <cstdlib>
#include <filesystem>
#include <string_view>

namespace e2e {

namespace {

// Screenshots kept from each run, and the copies the README shows.
const char* const kArtifacts = HWM_E2E_ARTIFACTS;
const char* const kDocsScreenshots = HWM_E2E_SCREENSHOTS;

}  // namespace

bool keep_screenshot(const x::WindowId& window, const std::string& name) {
    namespace fs = std::filesystem;
    const fs::path artifact = fs::path(kArtifacts) / name;
    if (!x::screenshot(window, artifact)) return false;
    const char* update = std::getenv("HWM_UPDATE_SCREENSHOTS");
    // Any other value, such as "true" or "yes", leaves the documentation as it is.
    if (update != nullptr && std::string_view(update) == "1") {
        // Does nothing when the folder already exists.
        fs::create_directories(kDocsScreenshots);
        fs::copy_file(artifact, fs::path(kDocsScreenshots) / name, fs::copy_options::overwrite_existing);
    }
    return true;
}

}  // namespace e2e
