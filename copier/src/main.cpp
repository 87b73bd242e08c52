// 2020hwmcopy: copies last year's client data files into another folder.
#include "copier/form1.h"
#include "runtime/process_runtime.h"
#include "toolkit/window_backend.h"

int main(int argc, char** argv) {
    auto windows = rt::native_window_activator();
    rt::ProcessRuntime process(copier::kAppTitle, argc, argv, *windows);
    auto ui = tk::native_window_backend();
    copier::Form1 form(process.runtime(), *ui);
    ui->prepare_window_in_background(form);
    return tk::run(form);
}
