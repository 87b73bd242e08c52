/*
 * Builds the manifest, file-folder and setup addresses from a scheme and two hosts, and takes
 * those from macros the build must define, refusing to compile without them.
 */
#include "updater/update_server.h"

#ifndef HWM_UPDATE_SCHEME
#error "HWM_UPDATE_SCHEME must be defined by the build"
#endif
#ifndef HWM_MANIFEST_HOST
#error "HWM_MANIFEST_HOST must be defined by the build"
#endif
#ifndef HWM_FILES_HOST
#error "HWM_FILES_HOST must be defined by the build"
#endif

namespace updater {

UpdateServer UpdateServer::for_hosts(const std::string& scheme, const std::string& manifest_host,
                                     const std::string& files_host) {
    // The setup address is https whatever scheme is passed: "http" with files host
    // "localhost:18643" gives an http base but an https setup address.
    return {
        .filelisturl = scheme + "://" + manifest_host + "/2020vezivezeve/filelist.htm",
        .updatebaseurl = scheme + "://" + files_host + "/2020vezivezeve/",
        .setupurl = "https://" + files_host + "/2020zeruzid/2020vadov.exe",
    };
}

UpdateServer UpdateServer::from_build_settings() {
    return for_hosts(HWM_UPDATE_SCHEME, HWM_MANIFEST_HOST, HWM_FILES_HOST);
}

}  // namespace updater
