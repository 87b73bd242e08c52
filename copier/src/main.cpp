// 2020hwmcopy: copies last year's client data files into another folder.
#include "copier/form1.h"
#include "runtime/runtime.h"
#include "toolkit/fltk_backend.h"

int main(int argc, char** argv) {
    rt::PathSpace paths = rt::PathSpace::from_environment();
    rt::AppInfo app = rt::AppInfo::from_process(copier::kAppTitle, argc, argv, paths);
    rt::PosixProgramStarter starter(paths, app.folder_native);
    rt::X11WindowActivator windows;
    rt::Runtime runtime(paths, app, starter, windows);
    tk::FltkBackend ui;
    copier::Form1 form(runtime, ui);
    return tk::run(form);
}
