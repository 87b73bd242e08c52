// Feeds arbitrary bytes to a whole update run as the downloaded manifest:
// the line reading, the line-end repair and the splitting of entries. Every
// file the run asks to be written must lie inside the program folder, and
// nothing may appear outside it.
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "fuzz_check.h"
#include "platform/fake_win_api.h"
#include "testsupport/temp_drive.h"
#include "toolkit/scripted_backend.h"
#include "updater/form1.h"

namespace {

namespace fs = std::filesystem;

// Only a download from filelisturl receives the fuzz bytes; every other download writes "x".
const updater::UpdateServer kServer{
    .filelisturl = "https://manifest.test/2020vezivezeve/filelist.htm",
    .updatebaseurl = "https://files.test/2020vezivezeve/",
    .setupurl = "https://files.test/2020zeruzid/2020vadov.exe",
};

// weakly_canonical also resolves files that do not exist yet. Relative paths resolve against the
// current folder. The trailing "/" keeps a sibling that shares the prefix, such as "program2",
// from counting as inside.
bool inside(const std::string& native, const std::string& folder) {
    const std::string a = fs::weakly_canonical(native).string();
    return a.rfind(folder + "/", 0) == 0;
}

[[noreturn]] void fail(const std::string& what) { fuzzcheck::fail("write outside the program folder: " + what); }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string manifest(reinterpret_cast<const char*>(data), size);
    testsupport::TempDrive drive;
    rt::Runtime& runtime = drive.runtime("c:\\program");
    const std::string program = fs::canonical(drive.native("c:\\program")).string();

    // The current folder outlives each input, so it is saved here and restored before returning.
    char previous[4096];
    if (getcwd(previous, sizeof previous) == nullptr) return 0;
    // Relative paths in inside() resolve against the current folder, so the process works from the
    // program folder.
    if (chdir(program.c_str()) != 0) return 0;

    plat::FakeWinApi api;
    // A file name that the path space rejects becomes a failed download, not a failed property.
    // Only a name that resolves outside the program folder aborts.
    api.on_download = [&](const std::string& url, const std::string& file) -> std::optional<plat::HRESULT> {
        std::string native;
        try {
            native = runtime.paths.to_native(file);
        } catch (const rt::RuntimeError&) {
            return plat::E_FAIL;
        }
        if (!inside(native, program)) fail(file);
        std::ofstream out(native, std::ios::binary | std::ios::trunc);
        if (!out) return plat::E_FAIL;
        out << (url == kServer.filelisturl ? manifest : std::string("x"));
        return plat::S_OK;
    };
    tk::ScriptedBackend ui;
    {
        updater::Form1 form(runtime, ui, api, kServer);
        ui.attach(form);
        tk::run(form);
        ui.advance(500);
    }

    // Every entry on the drive must be the program folder or lie under it. canonical resolves
    // links, so a link to somewhere outside also fails.
    for (auto it = fs::recursive_directory_iterator(drive.root()); it != fs::recursive_directory_iterator(); ++it) {
        const std::string path = fs::canonical(it->path()).string();
        if (path != program && path.rfind(program + "/", 0) != 0) fail(path);
    }
    (void)chdir(previous);
    return 0;
}
