#pragma once
// Where the build put what the end-to-end tests run.
#include <string>

namespace e2e {

// The installed program folder.
inline const std::string kStage = HWM_E2E_STAGE;

// Stand-ins for the programs around ours.
inline const std::string kWordProcessorStub = HWM_E2E_WORD_PROCESSOR;
inline const std::string kMainApplicationStub = HWM_E2E_MAIN_APPLICATION;
inline const std::string kHollowmereWindow = HWM_E2E_HOLLOWMERE_WINDOW;
inline const std::string kUpdateServer = HWM_E2E_UPDATE_SERVER;
// Every kind of control on the FLTK backend; writes what its model saw.
inline const std::string kToolkitWindow = HWM_E2E_TOOLKIT_WINDOW;

// The updater fetching from the loopback server; empty when not built.
inline const std::string kUpdaterLoopback = HWM_E2E_UPDATER_LOOPBACK;
inline constexpr int kUpdateServerPort = 18643;

}  // namespace e2e
