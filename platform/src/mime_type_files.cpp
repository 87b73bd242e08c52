#include "mime_type_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace plat {
namespace {

// Larger than nearly every type file, even with dozens of translations.
constexpr std::size_t kInitialBuffer = 16 * 1024;

}  // namespace

// A data folder without a mime folder (often the user's) would cost a
// failed open for every type, so it is left out from the start.
MimeTypeFiles::MimeTypeFiles(const std::vector<std::string>& data_folders) : buffer_(kInitialBuffer, '\0') {
    for (const std::string& folder : data_folders) {
        std::string mime_folder = folder + "/mime/";
        struct stat info {};
        if (::stat(mime_folder.c_str(), &info) == 0 && S_ISDIR(info.st_mode)) mime_folders_.push_back(std::move(mime_folder));
    }
}

std::optional<std::string_view> MimeTypeFiles::read(std::string_view type) {
    for (const std::string& folder : mime_folders_) {
        path_.assign(folder).append(type).append(".xml");
        if (read_whole(path_)) return std::string_view(buffer_.data(), length_);
    }
    return std::nullopt;
}

// A file that cannot be opened or read (a folder, no permission) counts as
// missing, so the next folder is asked. A regular file's read comes back
// short only at its end, so a file smaller than the buffer takes one read.
bool MimeTypeFiles::read_whole(const std::string& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    length_ = 0;
    bool ok = true;
    while (true) {
        const std::size_t room = buffer_.size() - length_;
        const ssize_t got = ::read(fd, buffer_.data() + length_, room);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) ok = false;
        if (got <= 0) break;
        length_ += static_cast<std::size_t>(got);
        if (static_cast<std::size_t>(got) < room) break;
        if (length_ == buffer_.size()) buffer_.resize(buffer_.size() * 2);
    }
    ::close(fd);
    return ok;
}

}  // namespace plat
