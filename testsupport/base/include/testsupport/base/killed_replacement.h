#pragma once
// What a replacement cut short by a kill leaves behind: a child process
// starts replacing `native_target`, writes, and is killed before it ends.
// Needs the runtime's library.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <stdexcept>
#include <string>

#include "runtime/replacing_file.h"

namespace testbase {

inline void kill_a_replacement_of(const std::string& native_target) {
    const pid_t child = fork();
    if (child < 0) throw std::runtime_error("fork failed");
    if (child == 0) {
        auto file = rt::ReplacingFile::beside(native_target);
        if (!file || write(file->fd(), "part", 4) != 4) _exit(1);
        raise(SIGKILL);
    }
    int status = 0;
    waitpid(child, &status, 0);
    if (!WIFSIGNALED(status)) throw std::runtime_error("the replacement was not killed");
}

}  // namespace testbase
