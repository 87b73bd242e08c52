#pragma once
// The platform's own downloader for a program that downloads: libcurl on
// Linux, WinHTTP on Windows. Link hwm_platform_internet for it.
#include <memory>

#include "platform/downloader.h"
#include "runtime/path_space.h"

namespace plat {

std::unique_ptr<Downloader> native_downloader(const rt::PathSpace& paths);

}  // namespace plat
