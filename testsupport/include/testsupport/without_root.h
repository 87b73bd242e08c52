#pragma once
// Root passes every file access check, so a test of refused access would
// prove nothing under it. This guard makes the calling thread's file
// operations be checked as an ordinary user while it lives.
#include <sys/types.h>

#include <string>
#include <vector>

namespace testsupport {

class WithoutRootPrivileges {
public:
    // `own_trees` (folders, with all they hold) become that user's own, as a
    // test's temporary files are for an ordinary user. Outside root nothing
    // changes.
    explicit WithoutRootPrivileges(const std::vector<std::string>& own_trees);
    ~WithoutRootPrivileges();
    WithoutRootPrivileges(const WithoutRootPrivileges&) = delete;
    WithoutRootPrivileges& operator=(const WithoutRootPrivileges&) = delete;

    // Whether access bits now apply: false only when root could not drop,
    // e.g. in a user namespace without that user.
    bool checks_access() const { return checks_access_; }

private:
    bool root_ = false;
    bool checks_access_ = true;
    unsigned saved_uid_ = 0;  // file-system user and group to return to
    unsigned saved_gid_ = 0;
};

}  // namespace testsupport
