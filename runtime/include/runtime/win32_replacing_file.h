#pragma once
// Windows: a temporary file beside a target that replaces the target only
// once complete: written, flushed, closed and moved over it with a replace
// that is written through (so a crash leaves the old file or the new one).
// Until then the target stays as it was, and the temporary file is removed.
#include <optional>
#include <string>

namespace rt {

class Win32ReplacingFile {
public:
    // Creates the temporary file in the target's folder; on failure
    // GetLastError tells why.
    static std::optional<Win32ReplacingFile> create(const std::string& target);

    Win32ReplacingFile(Win32ReplacingFile&& other) noexcept;
    Win32ReplacingFile(const Win32ReplacingFile&) = delete;
    Win32ReplacingFile& operator=(const Win32ReplacingFile&) = delete;
    Win32ReplacingFile& operator=(Win32ReplacingFile&&) = delete;
    ~Win32ReplacingFile();

    // Writes all of `size` bytes: 0, or the platform's error code.
    unsigned long write(const void* data, unsigned long size);
    // Flushes, closes and moves over the target: 0, or the error code.
    unsigned long replace();
    const std::string& path() const { return path_; }

private:
    Win32ReplacingFile(void* handle, std::string path, std::string target);
    void* handle_;
    std::string path_;
    std::string target_;
    bool replaced_ = false;
};

}  // namespace rt
