#pragma once
// The platform's own routines for a program: the profile alone (what the
// launcher needs; on Linux nothing else is loaded with it), or all of them,
// with downloads through the downloader the program gives (none: every
// download fails). The paths and the downloader must outlive the result.
#include <memory>

#include "platform/downloader.h"
#include "platform/win_api.h"
#include "runtime/path_space.h"

namespace plat {

std::unique_ptr<WinApi> native_profile_api(const rt::PathSpace& paths);
std::unique_ptr<WinApi> native_win_api(const rt::PathSpace& paths, Downloader* downloader = nullptr);

}  // namespace plat
