#pragma once
// The copier's window table.
#include <vector>

#include "toolkit/control_spec.h"

namespace copier {

tk::FormSpec window_spec();
std::vector<tk::ControlSpec> control_table();  // front to back

}  // namespace copier
