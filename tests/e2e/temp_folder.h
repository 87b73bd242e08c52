#pragma once
// A temporary folder for one test, removed with everything in it.
#include <filesystem>
#include <string>
#include <string_view>

namespace e2e {

class TempFolder {
public:
    TempFolder();
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& root() const { return root_; }
    std::filesystem::path path(std::string_view relative) const { return root_ / relative; }
    // Writes `bytes` to `relative`, making its folders; returns the path.
    std::filesystem::path write(std::string_view relative, std::string_view bytes) const;
    std::filesystem::path make_folder(std::string_view relative) const;
    // Copies a program into `relative` (keeping it executable).
    std::filesystem::path copy_program(const std::filesystem::path& program, std::string_view relative) const;

private:
    std::filesystem::path root_;
};

std::string read_file(const std::filesystem::path& path);

}  // namespace e2e
