#pragma once
// Our programs' file names and the titles of their windows, as the tests
// under Wine look for them.
#include <string>

#include "../e2e/titles.h"

namespace e2e::wine {

inline const std::string kLauncherFile = "2020hwm-wp.exe";
inline const std::string kSelectorFile = "2020hwmwpselect.exe";
inline const std::string kUpdaterFile = "2020-Hollowmere-Internet-Update.exe";
inline const std::string kCopierFile = "2020hwmcopy.exe";

// The launcher's word processor and settings, as it reads them.
inline const std::string kSettingsFolder = "2020HWMConfig";
inline const std::string kSettingsFile = "hwmwpcheck.txt";

}  // namespace e2e::wine
