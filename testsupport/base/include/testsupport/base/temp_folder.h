#pragma once
// A fresh folder under the system's temporary folder, removed with
// everything in it when this goes, and plain whole-file reads and writes.
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <stdexcept>
#include <string>
#include <string_view>

namespace testbase {

// Writes `bytes` to `path` (replacing it), making its folders.
inline void write_file(const std::string& path, std::string_view bytes) {
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out) throw std::runtime_error("cannot write " + path);
}

// The whole file; "" when it cannot be read.
inline std::string read_file(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

class TempFolder {
public:
    explicit TempFolder(std::string_view prefix = "hwm-test") {
        // A name no one else holds: creating the folder is the claim.
        std::random_device random;
        const auto base = std::filesystem::temp_directory_path();
        std::filesystem::path folder;
        for (int attempt = 0;; ++attempt) {
            folder = base / (std::string(prefix) + "-" + std::to_string(random() % 1000000000u));
            if (std::filesystem::create_directory(folder)) break;
            if (attempt == 100) throw std::runtime_error("no free temporary folder in " + base.string());
        }
        // The working folder reads back resolved, so the root must be too.
        root_ = std::filesystem::canonical(folder).string();
    }
    ~TempFolder() {
        namespace fs = std::filesystem;
        std::error_code ec;
        // Read-only files and folders would stop the removal.
        fs::permissions(root_, fs::perms::owner_all, fs::perm_options::add, ec);
        for (auto it = fs::recursive_directory_iterator(root_, ec); it != fs::recursive_directory_iterator();
             it.increment(ec)) {
            if (!it->is_symlink(ec)) fs::permissions(it->path(), fs::perms::owner_all, fs::perm_options::add, ec);
        }
        fs::remove_all(root_, ec);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::string& root() const { return root_; }
    // `relative` under the root.
    std::string path(std::string_view relative) const { return root_ + "/" + std::string(relative); }
    std::string operator/(std::string_view relative) const { return path(relative); }

    // Writes `bytes` to `relative`, making its folders; returns the path.
    std::string write(std::string_view relative, std::string_view bytes) const {
        const std::string target = path(relative);
        write_file(target, bytes);
        return target;
    }
    std::string read(std::string_view relative) const { return read_file(path(relative)); }
    std::string make_folder(std::string_view relative) const {
        const std::string folder = path(relative);
        std::filesystem::create_directories(folder);
        return folder;
    }
    // A shell script that does nothing, executable by its owner.
    std::string write_program(std::string_view relative) const {
        const std::string file = write(relative, "#!/bin/sh\nexit 0\n");
        std::filesystem::permissions(file, std::filesystem::perms::owner_all);
        return file;
    }
    // Copies a program into `relative`, keeping it executable.
    std::string copy_program(const std::filesystem::path& program, std::string_view relative) const {
        const std::string target = path(relative);
        std::filesystem::create_directories(std::filesystem::path(target).parent_path());
        std::filesystem::copy_file(program, target, std::filesystem::copy_options::overwrite_existing);
        std::filesystem::permissions(target, std::filesystem::perms::owner_all, std::filesystem::perm_options::add);
        return target;
    }

private:
    std::string root_;
};

}  // namespace testbase
