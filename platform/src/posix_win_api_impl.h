#pragma once
// The state behind PosixWinApi, shared by the files that implement it.
#include <optional>
#include <string>
#include <vector>

#include "platform/posix_win_api.h"

namespace plat {

struct PosixWinApi::Impl {
    explicit Impl(const rt::PathSpace& paths) : paths(paths) {}
    const rt::PathSpace& paths;
    // The class root's keys, read from the globs2 files on first use.
    std::optional<std::vector<std::string>> extension_keys;
};

}  // namespace plat
