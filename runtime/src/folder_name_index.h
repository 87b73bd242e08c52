#pragma once
// The names of folders already read, by name folded to lower case, so that
// a name missing as written costs no folder read once its folder is known.
// inotify keeps them current: every change made since, by this process or
// any other, is applied before each lookup.
#include <sys/stat.h>
#include <sys/types.h>

#include <cstddef>
#include <cstdint>
#include <list>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace rt::detail {

class FolderNameIndex {
public:
    // `none` reads the folder on every lookup, as when inotify is missing.
    enum class Watching { changes, none };

    explicit FolderNameIndex(Watching watching = Watching::changes, std::size_t max_folders = 128);
    ~FolderNameIndex();
    FolderNameIndex(const FolderNameIndex&) = delete;
    FolderNameIndex& operator=(const FolderNameIndex&) = delete;

    // The name of `folder` equal to `wanted` but for case (ASCII letters);
    // of several, the first in byte order, so the answer never depends on
    // the folder's order. Nothing when none is or the folder cannot be read.
    // `folder_now`: the folder's stat taken just before by the caller, which
    // the index then does not take again.
    std::optional<std::string> name_ignoring_case(const std::string& folder, std::string_view wanted,
                                                  const struct stat* folder_now = nullptr);

    // Stops watching and forgets every folder, keeping what was missed once.
    // Closing an instance that still watches makes the kernel wait for a
    // grace period (tens of milliseconds, at the program's end); one whose
    // watches went a moment before closes at once.
    void forget_folders();

private:
    // Lower-case form -> the names that fold to it, in byte order.
    using Names = std::unordered_map<std::string, std::vector<std::string>>;
    struct Folder {
        int watch;
        dev_t device;
        ino_t inode;
        Names names;
        std::list<std::string>::iterator recent;
    };
    using Folders = std::unordered_map<std::string, Folder>;

    Folders::iterator indexed(const std::string& folder, const struct stat* folder_now);
    void apply_changes();
    void apply_change(int watch, std::uint32_t mask, const char* name);
    void drop(Folders::iterator folder, bool watch_gone = false);
    void drop_watch(int watch, bool watch_gone);
    void drop_all();

    bool watching_;
    std::size_t max_folders_;
    int inotify_ = -1;
    Folders folders_;
    // A folder reached by two paths has one watch.
    std::unordered_map<int, std::vector<std::string>> paths_by_watch_;
    // Most recently used first; the last is dropped when there are too many.
    std::list<std::string> recent_;
    // Folders looked up once without an index.
    static constexpr std::size_t kMissesRemembered = 1024;
    std::unordered_set<std::string> missed_once_;
};

}  // namespace rt::detail
