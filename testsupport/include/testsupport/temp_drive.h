#pragma once
// A temporary folder mapped as drive c:, with a runtime over it, so a test
// works in Windows paths on a tree of its own.
#include <memory>
#include <string>

#include "runtime/runtime.h"
#include "testsupport/base/temp_folder.h"

namespace testsupport {

class TempDrive {
public:
    TempDrive() = default;
    TempDrive(const TempDrive&) = delete;
    TempDrive& operator=(const TempDrive&) = delete;

    const std::string& root() const { return folder_.root(); }  // native
    std::string native(const std::string& windows_path) const;

    // Files by Windows path ("c:\a\b.txt"); folders on the way are made.
    void write(const std::string& windows_path, const std::string& bytes) const;
    std::string read(const std::string& windows_path) const;  // "" and false on miss
    bool exists(const std::string& windows_path) const;
    void make_folder(const std::string& windows_path) const;
    void set_read_only(const std::string& windows_path) const;

    // The runtime: c: is the temp folder, the program folder is `app_folder`.
    rt::Runtime& runtime(const std::string& app_folder = "c:\\program", const std::string& command = "");
    rt::RecordingProgramStarter starter;
    rt::FakeWindowActivator windows;

private:
    testbase::TempFolder folder_{"hwm-drive"};  // outlives the runtime over it
    std::unique_ptr<rt::Runtime> runtime_;
};

}  // namespace testsupport
