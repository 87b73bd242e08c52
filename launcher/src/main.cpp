// 2020hwm-wp: the whole command line after the program's name is the
// document to open.
#include "launcher/form1.h"
#include "platform/posix_profile_api.h"
#include "runtime/runtime.h"
#include "toolkit/dialog_backend.h"

namespace {

// The launcher never brings a window to the front; it needs no display.
class NoWindows : public rt::WindowActivator {
public:
    void activate(std::string_view) override { rt::raise(rt::kInvalidCall); }
};

}  // namespace

int main(int argc, char** argv) {
    rt::PathSpace paths = rt::PathSpace::from_environment();
    rt::AppInfo app = rt::AppInfo::from_process("hwm-wp", argc, argv, paths);
    rt::PosixProgramStarter starter(paths, app.folder_native);
    NoWindows windows;
    rt::Runtime runtime(paths, app, starter, windows);
    plat::PosixProfileApi api(runtime.paths);
    tk::DialogOnlyBackend ui(app.folder_native + "/" + tk::kDialogModuleName);
    launcher::Form1 form(runtime, ui, api);
    return tk::run(form);
}
