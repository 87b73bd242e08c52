#pragma once
// Makes a native folder the process's working folder for one test.
#include <unistd.h>

#include <filesystem>
#include <string>

namespace tktest {

class WorkingFolder {
public:
    explicit WorkingFolder(const std::string& native) : saved_(std::filesystem::current_path()) {
        std::filesystem::current_path(native);
    }
    ~WorkingFolder() {
        std::error_code ec;
        std::filesystem::current_path(saved_, ec);
    }
    WorkingFolder(const WorkingFolder&) = delete;
    WorkingFolder& operator=(const WorkingFolder&) = delete;

private:
    std::filesystem::path saved_;
};

}  // namespace tktest
