// 2020hwmwpselect: lets the user pick the word processor that the launcher
// opens documents with.
#include "platform/posix_win_api.h"
#include "runtime/runtime.h"
#include "selector/form1.h"
#include "toolkit/fltk_backend.h"

int main(int argc, char** argv) {
    rt::PathSpace paths = rt::PathSpace::from_environment();
    rt::AppInfo app = rt::AppInfo::from_process("2020hwmwpselect", argc, argv, paths);
    rt::PosixProgramStarter starter(paths, app.folder_native);
    rt::X11WindowActivator windows;
    rt::Runtime runtime(paths, app, starter, windows);
    plat::PosixWinApi api(runtime.paths);
    tk::FltkBackend ui;
    selector::Form1 form(runtime, ui, api);
    return tk::run(form);
}
