#include "testsupport/without_root.h"

#include <sys/fsuid.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <stdexcept>

namespace testsupport {

namespace fs = std::filesystem;

namespace {

// "nobody"/"nogroup": no file outside the handed-over trees is theirs.
constexpr uid_t kUser = 65534;
constexpr gid_t kGroup = 65534;

void hand_over(const std::string& tree) {
    if (lchown(tree.c_str(), kUser, kGroup) != 0) throw std::runtime_error("cannot hand over " + tree);
    for (const auto& entry : fs::recursive_directory_iterator(tree))
        if (lchown(entry.path().c_str(), kUser, kGroup) != 0)
            throw std::runtime_error("cannot hand over " + entry.path().string());
}

}  // namespace

WithoutRootPrivileges::WithoutRootPrivileges(const std::vector<std::string>& own_trees) {
    if (geteuid() != 0) return;
    root_ = true;
    for (const auto& tree : own_trees) hand_over(tree);
    // The file identity alone, and of this thread alone: the rest of the
    // process stays root, and dropping it takes the capabilities that
    // override access bits with it.
    saved_gid_ = static_cast<gid_t>(setfsgid(kGroup));
    saved_uid_ = static_cast<uid_t>(setfsuid(kUser));
    // Neither call reports failure; an invalid id asks what holds now.
    checks_access_ = static_cast<uid_t>(setfsuid(static_cast<uid_t>(-1))) == kUser &&
                     static_cast<gid_t>(setfsgid(static_cast<gid_t>(-1))) == kGroup;
    // The trees' parents must let that user through, or every access would
    // be refused and a refusal would prove nothing.
    struct stat st {};
    for (const auto& tree : own_trees)
        if (checks_access_ && stat(tree.c_str(), &st) != 0) checks_access_ = false;
}

WithoutRootPrivileges::~WithoutRootPrivileges() {
    if (!root_) return;
    setfsuid(saved_uid_);
    setfsgid(saved_gid_);
}

}  // namespace testsupport
