#pragma once
// The bytes of one open file into another, and the descriptor that closes
// itself, for the copies made in turn and those made ahead.
#include <sys/types.h>
#include <unistd.h>

namespace rt::detail {

class Descriptor {
public:
    explicit Descriptor(int fd) : fd_(fd) {}
    ~Descriptor() {
        if (fd_ >= 0) ::close(fd_);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int get() const { return fd_; }

private:
    int fd_;
};

// Copies `size` bytes (to the end where the size is not known, 0) from the
// current offset of `from` to that of `to`. Throws the error of a failed
// read or write.
void copy_bytes(int from, int to, off_t size);

}  // namespace rt::detail
