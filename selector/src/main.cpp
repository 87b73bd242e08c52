// 2020hwmwpselect: lets the user pick the word processor that the launcher
// opens documents with.
#include "platform/native_api.h"
#include "runtime/process_runtime.h"
#include "selector/form1.h"
#include "toolkit/window_backend.h"

int main(int argc, char** argv) {
    auto windows = rt::native_window_activator();
    rt::ProcessRuntime process(selector::kAppTitle, argc, argv, *windows);
    auto api = plat::native_win_api(process.runtime().paths);
    auto ui = tk::native_window_backend();
    selector::Form1 form(process.runtime(), *ui, *api);
    ui->prepare_window_in_background(form);
    return tk::run(form);
}
