// 2020-Hollowmere-Internet-Update: brings the program folder up to date and
// starts the main application. It takes no command line.
#include "platform/curl_downloader.h"
#include "platform/posix_win_api.h"
#include "runtime/process_runtime.h"
#include "toolkit/fltk_backend.h"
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
    rt::X11WindowActivator windows;
    rt::ProcessRuntime process(updater::kAppTitle, argc, argv, windows);
    plat::CurlDownloader downloader(process.runtime().paths);
    plat::PosixWinApi api(process.runtime().paths, &downloader);
    tk::FltkBackend ui;
    updater::Form1 form(process.runtime(), ui, api, update_server());
    ui.prepare_window_in_background(form);
    return tk::run(form);
}
