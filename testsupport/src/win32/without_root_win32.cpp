// A process cannot give up its own file access on Windows (and under Wine
// as root nothing is refused at all), so the cases that need an ordinary
// user skip themselves.
#include "testsupport/without_root.h"

namespace testsupport {

WithoutRootPrivileges::WithoutRootPrivileges(const std::vector<std::string>&) : checks_access_(false) {}

WithoutRootPrivileges::~WithoutRootPrivileges() = default;

}  // namespace testsupport
