#include "common/folder_routines.h"

namespace common {

std::string StripTerminator(const std::string& sInput) {
    const auto nul = sInput.find('\0');
    return nul == std::string::npos ? sInput : sInput.substr(0, nul);
}

void getprogrampaths(plat::WinApi& api, rt::Runtime& runtime, std::string& userp) {
    try {
        std::string buffer(kProfileBufferSize, '\0');
        const plat::HANDLE process = api.GetCurrentProcess();
        plat::HANDLE token = 0;
        api.OpenProcessToken(process, plat::TOKEN_QUERY, &token);  // result unchecked: an empty buffer says it all
        plat::DWORD size = kProfileBufferSize;
        api.GetUserProfileDirectoryA(token, buffer.data(), &size);
        if (token != 0) api.CloseHandle(token);
        userp = rt::with_trailing_backslash(StripTerminator(buffer));
        userp += kConfigFolderName;
        runtime.fs.make_folder(userp);
    } catch (const rt::Error&) {
        // Silent: an existing folder is the usual case.
    }
}

void SaveWordProcessorChoice(rt::Runtime& runtime, const std::string& userp, const std::string& value) {
    auto& files = runtime.files;
    files.close_all();
    const int number = files.free_file();
    files.open(userp + kSettingsFileName, rt::OpenMode::Output, number);
    files.print_line(number, value);
    files.close(number);  // a write that fails only when flushed must not pass for a save
    files.close_all();
}

}  // namespace common
