#pragma once
// Pictures of our windows: kept with the test run's artifacts, and copied
// into the documentation when HWM_UPDATE_SCREENSHOTS=1.
#include <string>

#include "x_display.h"

namespace e2e {

// Writes `<artifacts>/<name>`; true when the picture was taken.
bool keep_screenshot(const x::WindowId& window, const std::string& name);

}  // namespace e2e
