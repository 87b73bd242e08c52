// The file-type probe: which program opens an empty test file of a type,
// and the type name of an extension.
#include <cstdint>

#include "common/folder_routines.h"
#include "selector/form1.h"

namespace selector {

namespace {

// The record's size on the platform it comes from; ours may be padded.
constexpr plat::DWORD kShFileInfoSize = 352;
constexpr std::size_t kTypeNameSize = sizeof(plat::SHFILEINFOA{}.szTypeName);
constexpr std::int32_t kFirstSuccess = 32;

std::string access_message(const std::string& path) {
    return "Unable to access a required file in the location \r\n\r\n" + path +
           "\r\n\r\nPlease make sure you have read/write access to all files in that location and try again.";
}

}  // namespace

std::string Form1::TrimNull(const std::string& startstr) const { return common::StripTerminator(startstr); }

std::string Form1::GetFileTypeName(const std::string& sFileName) {
    plat::SHFILEINFOA info{};
    const auto found = api_.SHGetFileInfoA(sFileName.c_str(), 0, &info, kShFileInfoSize,
                                           plat::SHGFI_TYPENAME | plat::SHGFI_USEFILEATTRIBUTES);
    if (found == 0) return {};
    return TrimNull(std::string(info.szTypeName, kTypeNameSize));
}

// Error 75 tells the user which file is refused; any other failure (a
// missing folder among them) is silent, and `cl` stays as it was.
void Form1::Command2_Click() {
    auto& files = runtime().files;
    const std::string test_file = userp + f;
    try {
        std::string result(plat::MAX_PATH, ' ');
        files.close_all();  // a failed save may have left the settings file open
        files.open(test_file, rt::OpenMode::Output, files.free_file());
        files.close_all();
        const auto r = static_cast<std::int32_t>(api_.FindExecutableA(test_file.c_str(), "", result.data()));
        if (r >= kFirstSuccess) {
            // Only a terminated result counts; without a NUL `cl` stays.
            const std::string program = TrimNull(result);
            if (program.size() < result.size()) cl = program;
        }
    } catch (const rt::Error& error) {
        files.close_all();
        if (rt::error_number(error) == rt::kPathFileAccess) msgbox(access_message(test_file));
    }
}

}  // namespace selector
