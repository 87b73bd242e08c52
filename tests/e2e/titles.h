#pragma once
// The titles of our programs' windows and boxes, as the tests look for them.
#include <string>

namespace e2e {

// The launcher's request to choose a word processor.
inline const std::string kRequestTitle = "Select a word processor to continue";
inline const std::string kSelectorTitle = "Hollowmere - Printing and Viewing - Select a word processor";
// The selector's confirmation box carries the program's own title.
inline const std::string kSelectorAppTitle = "2020hwmwpselect";
inline const std::string kCopierTitle = "Copy Client Files - 2020 Hollowmere";
inline const std::string kUpdaterTitle = "2020 Hollowmere Internet Updat";
inline const std::string kWarningTitle = "Hollowmere Update";
// The main application's window, which the stub shows.
inline const std::string kMainWindowTitle = "HOLLOWMERE";

}  // namespace e2e
