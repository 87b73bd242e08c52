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
    ui.connect_display_in_background();
    selector::Form1 form(process.runtime(), ui, api);
    return tk::run(form);
}
