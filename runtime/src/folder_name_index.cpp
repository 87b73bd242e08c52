#include "folder_name_index.h"

#include <dirent.h>
#include <fcntl.h>
#include <linux/magic.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <sys/vfs.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <cerrno>

#include "runtime/name_order.h"

namespace rt::detail {
namespace {

constexpr std::uint32_t kWatched = IN_CREATE | IN_DELETE | IN_MOVED_FROM | IN_MOVED_TO | IN_DELETE_SELF |
                                   IN_MOVE_SELF | IN_ONLYDIR | IN_EXCL_UNLINK;

std::string joined(const std::string& folder, std::string_view name) {
    std::string path = folder;
    if (path.empty() || path.back() != '/') path += '/';
    path += name;
    return path;
}

bool exists(const std::string& path) {
    struct stat st {};
    return ::lstat(path.c_str(), &st) == 0;
}

// Only where the kernel makes every change itself does inotify report them
// all: a network or FUSE folder may change on the far side unseen.
bool changes_are_all_seen(const std::string& folder) {
    struct statfs fs {};
    if (::statfs(folder.c_str(), &fs) != 0) return false;
    switch (static_cast<std::uint32_t>(fs.f_type)) {
    case EXT4_SUPER_MAGIC:  // also ext2 and ext3
    case BTRFS_SUPER_MAGIC:
    case XFS_SUPER_MAGIC:
    case TMPFS_MAGIC:
    case F2FS_SUPER_MAGIC:
    case OVERLAYFS_SUPER_MAGIC:
    case MSDOS_SUPER_MAGIC:
    case EXFAT_SUPER_MAGIC:
    case NILFS_SUPER_MAGIC:
    case REISERFS_SUPER_MAGIC:
        return true;
    default:
        return false;
    }
}

// Calls `each` with every name of the open folder but "." and "..", and
// closes it; false when it could not be read.
template <typename Each>
bool for_each_name(DIR* dir, Each each) {
    if (dir == nullptr) return false;
    errno = 0;
    while (const dirent* entry = ::readdir(dir)) {
        const std::string_view name = entry->d_name;
        if (name != "." && name != "..") each(name);
    }
    const bool read_whole = errno == 0;
    ::closedir(dir);
    return read_whole;
}

// Reading the whole folder for one name: what every lookup costs unwatched.
std::optional<std::string> first_name_ignoring_case(const std::string& folder, std::string_view wanted) {
    const std::string key = lowercase_ascii(wanted);
    std::optional<std::string> found;
    for_each_name(::opendir(folder.c_str()), [&](std::string_view name) {
        if (name.size() == key.size() && lowercase_ascii(name) == key && (!found || name < *found)) found = std::string(name);
    });
    return found;
}

template <typename Names>
void add_name(Names& names, std::string_view name) {
    auto& same = names[lowercase_ascii(name)];
    const auto at = std::lower_bound(same.begin(), same.end(), name);
    if (at == same.end() || *at != name) same.emplace(at, name);
}

template <typename Names>
void remove_name(Names& names, std::string_view name) {
    const auto same = names.find(lowercase_ascii(name));
    if (same == names.end()) return;
    std::erase(same->second, name);
    if (same->second.empty()) names.erase(same);
}

}  // namespace

FolderNameIndex::FolderNameIndex(Watching watching, std::size_t max_folders)
    : watching_(watching == Watching::changes), max_folders_(std::max<std::size_t>(max_folders, 1)) {}

FolderNameIndex::~FolderNameIndex() {
    if (inotify_ >= 0) ::close(inotify_);
}

std::optional<std::string> FolderNameIndex::name_ignoring_case(const std::string& folder, std::string_view wanted,
                                                                const struct stat* folder_now) {
    apply_changes();
    const auto known = indexed(folder, folder_now);
    if (known == folders_.end()) return first_name_ignoring_case(folder, wanted);
    const auto same = known->second.names.find(lowercase_ascii(wanted));
    if (same == known->second.names.end()) return std::nullopt;
    return same->second.front();
}

FolderNameIndex::Folders::iterator FolderNameIndex::indexed(const std::string& folder, const struct stat* folder_now) {
    struct stat now {};
    const bool present = folder_now != nullptr ? (now = *folder_now, true) : ::stat(folder.c_str(), &now) == 0;
    auto known = folders_.find(folder);
    if (known != folders_.end()) {
        // The path may lead to another folder now: one above it renamed, a
        // link changed, a mount.
        if (present && now.st_dev == known->second.device && now.st_ino == known->second.inode) {
            recent_.splice(recent_.begin(), recent_, known->second.recent);
            return known;
        }
        drop(known);
    }
    if (!present || !watching_ || !changes_are_all_seen(folder)) return folders_.end();
    // Indexed on its second miss: one lookup reads the folder as cheaply as
    // indexing it would, and an index holds every name of its folder.
    if (missed_once_.size() >= kMissesRemembered) missed_once_.clear();
    if (missed_once_.insert(folder).second) return folders_.end();
    if (inotify_ < 0) {
        inotify_ = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
        if (inotify_ < 0) {
            watching_ = false;
            return folders_.end();
        }
    }
    // Watched before it is read, so no change falls between the two; one
    // seen twice (in the read and as an event) changes nothing.
    const int watch = ::inotify_add_watch(inotify_, folder.c_str(), kWatched);
    if (watch < 0) return folders_.end();
    Folder entry{watch, 0, 0, {}, {}};
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    struct stat read_from {};
    bool read = false;
    if (fd >= 0 && ::fstat(fd, &read_from) == 0) {
        entry.device = read_from.st_dev;
        entry.inode = read_from.st_ino;
        read = for_each_name(::fdopendir(fd), [&](std::string_view name) { add_name(entry.names, name); });
    } else if (fd >= 0) {
        ::close(fd);
    }
    if (!read) {
        if (paths_by_watch_.find(watch) == paths_by_watch_.end()) ::inotify_rm_watch(inotify_, watch);
        return folders_.end();
    }
    recent_.push_front(folder);
    entry.recent = recent_.begin();
    paths_by_watch_[watch].push_back(folder);
    const auto added = folders_.emplace(folder, std::move(entry)).first;
    while (folders_.size() > max_folders_) drop(folders_.find(recent_.back()));
    return added;
}

void FolderNameIndex::apply_changes() {
    alignas(inotify_event) char buffer[16 * 1024];
    while (inotify_ >= 0) {
        const ssize_t got = ::read(inotify_, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) {
            if (got == 0 || errno != EAGAIN) drop_all();
            return;
        }
        for (ssize_t at = 0; at < got && inotify_ >= 0;) {
            const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
            at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
            apply_change(event->wd, event->mask, event->len > 0 ? event->name : nullptr);
        }
        // A read returns every change that fits: with room left over for
        // the longest, none was waiting.
        if (sizeof buffer - static_cast<std::size_t>(got) >= sizeof(inotify_event) + NAME_MAX + 1) return;
    }
}

void FolderNameIndex::apply_change(int watch, std::uint32_t mask, const char* name) {
    // Changes were lost: nothing known can be trusted.
    if (mask & IN_Q_OVERFLOW) return drop_all();
    const auto paths = paths_by_watch_.find(watch);
    if (paths == paths_by_watch_.end()) return;
    if (mask & IN_IGNORED) return drop_watch(watch, true);
    if (mask & (IN_DELETE_SELF | IN_MOVE_SELF)) return drop_watch(watch, false);
    if (name == nullptr) return;
    for (const std::string& path : paths->second) {
        auto& names = folders_.find(path)->second.names;
        if (mask & (IN_CREATE | IN_MOVED_TO)) {
            add_name(names, name);
        } else if (!exists(joined(path, name))) {
            // An exchange of two names reports each as moved away and back:
            // only a name that is really gone leaves.
            remove_name(names, name);
        }
    }
}

void FolderNameIndex::drop(Folders::iterator folder, bool watch_gone) {
    const int watch = folder->second.watch;
    recent_.erase(folder->second.recent);
    auto paths = paths_by_watch_.find(watch);
    std::erase(paths->second, folder->first);
    if (paths->second.empty()) {
        paths_by_watch_.erase(paths);
        if (!watch_gone) ::inotify_rm_watch(inotify_, watch);
    }
    folders_.erase(folder);
}

void FolderNameIndex::drop_watch(int watch, bool watch_gone) {
    const std::vector<std::string> paths = paths_by_watch_[watch];
    for (const std::string& path : paths) drop(folders_.find(path), watch_gone);
}

void FolderNameIndex::forget_folders() {
    for (const auto& watched : paths_by_watch_) ::inotify_rm_watch(inotify_, watched.first);
    folders_.clear();
    paths_by_watch_.clear();
    recent_.clear();
}

void FolderNameIndex::drop_all() {
    // Closing the instance removes every watch and every queued change.
    ::close(inotify_);
    inotify_ = -1;
    folders_.clear();
    paths_by_watch_.clear();
    recent_.clear();
}

}  // namespace rt::detail
