#pragma once
// A temporary folder for the Windows runtime tests, in the platform's paths.
#include <windows.h>

#include <string>

#include "testsupport/base/temp_folder.h"

namespace rt::testing {

class Win32Folder : public testbase::TempFolder {
public:
    Win32Folder() : testbase::TempFolder("hwm-rt") {}
    std::string at(const std::string& name) const { return root() + "\\" + name; }
    std::string write(const std::string& name, const std::string& bytes) const {
        testbase::write_file(at(name), bytes);
        return at(name);
    }
    void add_attributes(const std::string& name, DWORD attributes) const {
        SetFileAttributesA(at(name).c_str(), GetFileAttributesA(at(name).c_str()) | attributes);
    }
};

}  // namespace rt::testing
