// 2020hwmwpselect: lets the user pick the word processor that the launcher
// opens documents with.
#include "platform/posix_win_api.h"
#include "runtime/process_runtime.h"
#include "selector/form1.h"
#include "toolkit/fltk_backend.h"

int main(int argc, char** argv) {
    rt::X11WindowActivator windows;
    rt::ProcessRuntime process(selector::kAppTitle, argc, argv, windows);
    plat::PosixWinApi api(process.runtime().paths);
    tk::FltkBackend ui;
    selector::Form1 form(process.runtime(), ui, api);
    ui.prepare_window_in_background(form);
    return tk::run(form);
}
