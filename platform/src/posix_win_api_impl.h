#pragma once
// The state behind PosixWinApi, shared by the files that implement it.
#include <optional>
#include <string>
#include <vector>

#include "platform/posix_win_api.h"
#include "type_names.h"

namespace plat {

struct PosixWinApi::Impl {
    explicit Impl(Downloader* downloader) : downloader(downloader) {}
    Downloader* downloader;
    // The class root's keys, read from the globs2 files on first use.
    std::optional<std::vector<std::string>> extension_keys;
    // Type descriptions, set up on first use.
    std::optional<TypeNames> type_names;
};

}  // namespace plat
