// 2020hwm-wp: the whole command line after the program's name is the
// document to open.
#include "launcher/form1.h"
#include "platform/native_api.h"
#include "runtime/process_runtime.h"
#include "toolkit/dialog_backend.h"

namespace {

// The launcher never brings a window to the front; it needs no display.
class NoWindows : public rt::WindowActivator {
public:
    void activate(std::string_view) override { rt::raise(rt::kInvalidCall); }
};

}  // namespace

int main(int argc, char** argv) {
    NoWindows windows;
    rt::ProcessRuntime process("hwm-wp", argc, argv, windows);
    rt::Runtime& runtime = process.runtime();
    auto api = plat::native_profile_api(runtime.paths);
    tk::DialogOnlyBackend ui(runtime.app.folder_native);
    launcher::Form1 form(runtime, ui, *api);
    return tk::run(form);
}
