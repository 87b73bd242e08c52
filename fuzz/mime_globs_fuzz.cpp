// The shared-mime-info globs2 file, which any user can write in their own
// data folder, as the registry's list of file types. Every key listed is a
// plain ".ext" of a "*.ext" pattern of the file, and the keys come in the
// registry's order, each once whatever its case. Enumerated into a buffer
// of the registry's largest key name, no key longer than a registry can
// hold (255), or holding a NUL or a backslash, ever reaches the caller, and
// nothing is written past the buffer.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz_check.h"
#include "mime_globs.h"
#include "platform/posix_win_api.h"
#include "runtime/path_space.h"
#include "testsupport/base/environment.h"
#include "testsupport/base/temp_folder.h"

namespace {

using fuzzcheck::require;

constexpr std::size_t kLongestKeyName = 255;

struct DataFolder {
    testbase::TempFolder folder{"hwm-fuzz-globs"};
    testbase::ScopedEnvironment environment;
    rt::PathSpace paths{{{'c', folder.root()}}};
    DataFolder() {
        environment.set("XDG_DATA_HOME", folder.path("data"));
        environment.set("XDG_DATA_DIRS", folder.path("none"));
    }
};

bool is_control(char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7f; }

void check_extensions(std::string_view text) {
    for (const std::string& ext : plat::extensions_in_globs2(text)) {
        require(ext.size() >= 2 && ext.front() == '.', "an extension without its point");
        require(text.find("*" + ext) != std::string_view::npos, "an extension the file does not hold");
        require(std::none_of(ext.begin(), ext.end(),
                             [](char c) { return is_control(c) || std::strchr("*?[]\\:", c) != nullptr; }),
                "an extension with a control character, a wildcard, a backslash or a colon");
    }
}

std::vector<std::string> enumerated_keys(plat::PosixWinApi& api) {
    std::vector<std::string> keys;
    const auto name = std::make_unique<char[]>(kLongestKeyName + 1);
    for (plat::DWORD index = 0;; ++index) {
        plat::DWORD size = kLongestKeyName + 1;
        const plat::LONG result =
            api.RegEnumKeyExA(plat::HKEY_CLASSES_ROOT, index, name.get(), &size, nullptr, nullptr, nullptr, nullptr);
        if (result == plat::ERROR_NO_MORE_ITEMS) return keys;
        // Like the selector, the enumeration stops at a name that does not fit.
        if (result == plat::ERROR_MORE_DATA) return keys;
        require(result == plat::ERROR_SUCCESS, "an enumeration result other than 0, 234 or 259");
        require(size <= kLongestKeyName && std::strlen(name.get()) == size, "a key name a registry cannot hold");
        require(std::strchr(name.get(), '\\') == nullptr, "a key name with a backslash");
        keys.emplace_back(name.get(), size);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const DataFolder data_folder;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    check_extensions(text);

    // A fresh file each time: ext4 flushes a file emptied and rewritten on close.
    std::remove(data_folder.folder.path("data/mime/globs2").c_str());
    data_folder.folder.write("data/mime/globs2", text);
    plat::PosixWinApi api(data_folder.paths);
    const std::vector<std::string> keys = enumerated_keys(api);
    for (std::size_t i = 1; i < keys.size(); ++i) {
        require(plat::registry_name_less(keys[i - 1], keys[i]), "keys out of registry order, or one twice");
    }
    for (const std::string& key : keys) require(text.find("*" + key) != std::string_view::npos, "a key the file does not hold");
    return 0;
}
