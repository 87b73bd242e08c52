#pragma once
// An error that escaped a user action while the platform's window system
// was handling an event: kept, and raised again by the loop that waits, so
// it never travels through the window system's own frames.
#include <exception>
#include <functional>

namespace tk {

class PendingError {
public:
    void run(const std::function<void()>& action) {
        try {
            action();
        } catch (...) {
            if (!error_) error_ = std::current_exception();  // the first one counts
        }
    }
    explicit operator bool() const { return error_ != nullptr; }
    void raise() {
        if (!error_) return;
        auto error = error_;
        error_ = nullptr;
        std::rethrow_exception(error);
    }

private:
    std::exception_ptr error_;
};

}  // namespace tk
