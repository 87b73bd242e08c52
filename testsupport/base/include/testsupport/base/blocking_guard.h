#pragma once
// A call that should never block, tested without hanging the test: after
// `seconds` an alarm interrupts the call (no restart), and the test asks
// whether it had to.
#include <signal.h>
#include <unistd.h>

namespace testbase {

class BlockingGuard {
public:
    explicit BlockingGuard(unsigned seconds) {
        fired_ = 0;
        struct sigaction action {};
        action.sa_handler = [](int) { fired_ = 1; };
        sigemptyset(&action.sa_mask);
        action.sa_flags = 0;  // no SA_RESTART: the blocked call returns EINTR
        sigaction(SIGALRM, &action, &previous_);
        alarm(seconds);
    }
    ~BlockingGuard() {
        alarm(0);
        sigaction(SIGALRM, &previous_, nullptr);
    }
    BlockingGuard(const BlockingGuard&) = delete;
    BlockingGuard& operator=(const BlockingGuard&) = delete;

    // Whether something blocked until the alarm.
    bool fired() const { return fired_ != 0; }

private:
    static inline volatile sig_atomic_t fired_ = 0;  // a signal handler can only reach a static
    struct sigaction previous_ {};
};

}  // namespace testbase
