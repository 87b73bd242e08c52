#pragma once
// The Windows routines over this machine: the profile from HOME (or the
// password database), registered types from the shared-mime-info globs,
// type names from the shared-mime-info type files (GIO where they say
// nothing), default programs from GIO, downloads through the downloader the
// program gives.
#include <memory>

#include "platform/downloader.h"
#include "platform/posix_profile_api.h"
#include "runtime/path_space.h"

namespace plat {

class PosixWinApi : public PosixProfileApi {
public:
    // Without a downloader every download fails (INET_E_DOWNLOAD_FAILURE);
    // the downloader must outlive this object.
    explicit PosixWinApi(const rt::PathSpace& paths, Downloader* downloader = nullptr);
    ~PosixWinApi() override;

    LONG RegEnumKeyExA(HKEY key, DWORD index, char* name, DWORD* name_size, DWORD* reserved,
                       char* class_name, DWORD* class_size, FILETIME* last_write) override;
    std::uintptr_t SHGetFileInfoA(const char* path, DWORD attributes, SHFILEINFOA* psfi, DWORD cb,
                                  DWORD flags) override;
    std::intptr_t FindExecutableA(const char* file, const char* directory, char* result) override;
    HRESULT URLDownloadToFileA(void* caller, const char* url, const char* file, DWORD reserved,
                               void* callback) override;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace plat
