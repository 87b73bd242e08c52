#include "copy_bytes.h"

#include <unistd.h>

#include <cerrno>
#include <memory>

#include "native_errors.h"
#include "runtime/error.h"

namespace rt::detail {
namespace {

constexpr std::size_t kChunk = 1 << 20;

}  // namespace

// Copies `size` bytes (to the end where the size is not known, 0) with the
// kernel's own copy where it can, else through a buffer.
void copy_bytes(int from, int to, off_t size) {
    off_t done = 0;
    for (;;) {
        if (size > 0 && done >= size) return;
        ssize_t copied = copy_file_range(from, nullptr, to, nullptr, kChunk * 64, 0);
        if (copied == 0) return;
        if (copied > 0) {
            done += copied;
            continue;
        }
        if (errno == EINTR) continue;
        if (errno == EXDEV || errno == EINVAL || errno == ENOSYS || errno == EOPNOTSUPP || errno == EBADF) break;
        detail::raise_for_write(errno);
    }
    // copy_file_range may have moved both offsets before giving up.
    auto buffer = std::make_unique<char[]>(kChunk);
    for (;;) {
        ssize_t got = read(from, buffer.get(), kChunk);
        if (got < 0) {
            if (errno == EINTR) continue;
            throw RuntimeError(error_number_from_errno(errno));
        }
        if (got == 0) return;
        for (ssize_t done = 0; done < got;) {
            ssize_t put = write(to, buffer.get() + done, static_cast<std::size_t>(got - done));
            if (put < 0) {
                if (errno == EINTR) continue;
                detail::raise_for_write(errno);
            }
            done += put;
        }
    }
}

}  // namespace rt::detail
