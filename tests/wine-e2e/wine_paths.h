#pragma once
// Where the build put what the tests under Wine run.
#include <filesystem>
#include <string>

namespace e2e::wine {

// Laid out by the wine_e2e_stage test from the Windows build: the
// installed program folder, the stand-in programs and the updater built
// for the loopback server. Empty when no Windows build was given.
inline const std::filesystem::path kStage = HWM_WINE_E2E_STAGE;
inline const std::filesystem::path kPrograms = kStage / "program";
inline const std::filesystem::path kWordProcessorStandIn = kStage / "stand-ins" / "wine_word_processor.exe";
inline const std::filesystem::path kMainApplicationStandIn = kStage / "stand-ins" / "wine_main_application.exe";
inline const std::filesystem::path kUpdaterLoopback = kStage / "updater-loopback" / "2020-Hollowmere-Internet-Update.exe";

// Each test's prefix lies here, beside the template they are made from.
inline const std::filesystem::path kPrefixes = HWM_WINE_E2E_PREFIXES;
inline const std::string kWineRun = HWM_WINE_RUN;
inline const std::filesystem::path kFixtures = HWM_WINE_E2E_FIXTURES;

// The update server on loopback (a Linux program).
inline const std::string kUpdateServer = HWM_E2E_UPDATE_SERVER;
inline constexpr int kUpdateServerPort = 18643;

}  // namespace e2e::wine
