#pragma once
// What every fuzz target does when a property fails: say which, and abort,
// so that libFuzzer keeps the input that broke it.
#include <cstdio>
#include <cstdlib>
#include <string_view>

namespace fuzzcheck {

[[noreturn]] inline void fail(std::string_view what) {
    std::fprintf(stderr, "property failed: %.*s\n", static_cast<int>(what.size()), what.data());
    std::abort();
}

inline void require(bool holds, std::string_view what) {
    if (!holds) fail(what);
}

}  // namespace fuzzcheck
