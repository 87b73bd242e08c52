#pragma once
// The user configuration folder and the settings file, shared by the
// launcher and the selector.
#include <string>

#include "platform/win_api.h"
#include "runtime/runtime.h"

namespace common {

// The settings file's name inside the user configuration folder.
inline constexpr const char* kSettingsFileName = "hwmwpcheck.txt";
inline constexpr const char* kConfigFolderName = "2020HWMConfig\\";
// The profile buffer holds 255 characters, its NUL included.
inline constexpr plat::DWORD kProfileBufferSize = 255;

// The text of a buffer up to its first NUL, or all of it without one.
std::string StripTerminator(const std::string& sInput);

// Sets `userp` to the profile folder followed by "2020HWMConfig\" and
// creates that folder. Never shows anything and never passes an error on:
// an error leaves `userp` as it stood at that moment.
void getprogrampaths(plat::WinApi& api, rt::Runtime& runtime, std::string& userp);

// The four steps of a save: close every file, open the settings file for
// output, write `value` and CR LF, close every file. Errors pass on.
void SaveWordProcessorChoice(rt::Runtime& runtime, const std::string& userp, const std::string& value);

}  // namespace common
