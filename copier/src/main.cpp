// 2020hwmcopy: copies last year's client data files into another folder.
#include "copier/form1.h"
#include "runtime/process_runtime.h"
#include "toolkit/fltk_backend.h"

int main(int argc, char** argv) {
    auto windows = rt::native_window_activator();
    rt::ProcessRuntime process(copier::kAppTitle, argc, argv, *windows);
    tk::FltkBackend ui;
    ui.connect_display_in_background();
    copier::Form1 form(process.runtime(), ui);
    return tk::run(form);
}
