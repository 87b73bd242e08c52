// 2020-Hollowmere-Internet-Update: brings the program folder up to date and
// starts the main application. It takes no command line.
#include "platform/native_api.h"
#include "platform/native_downloader.h"
#include "runtime/process_runtime.h"
#include "toolkit/window_backend.h"
#include "updater/form1.h"

namespace {

// The loopback build fetches from a local test server.
updater::UpdateServer update_server() {
#ifdef HWM_LOOPBACK_SERVER
    return updater::UpdateServer::for_hosts(HWM_LOOPBACK_SCHEME, HWM_LOOPBACK_MANIFEST_HOST,
                                             HWM_LOOPBACK_FILES_HOST);
#else
    return updater::UpdateServer::from_build_settings();
#endif
}

}  // namespace

int main(int argc, char** argv) {
    auto windows = rt::native_window_activator();
    rt::ProcessRuntime process(updater::kAppTitle, argc, argv, *windows);
    auto downloader = plat::native_downloader(process.runtime().paths);
    auto api = plat::native_win_api(process.runtime().paths, downloader.get());
    auto ui = tk::native_window_backend();
    updater::Form1 form(process.runtime(), *ui, *api, update_server());
    ui->prepare_window_in_background(form);
    return tk::run(form);
}
