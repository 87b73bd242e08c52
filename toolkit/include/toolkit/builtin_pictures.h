#pragma once
// The programs' own pictures, built into them.
#include "toolkit/types.h"

namespace tk {

Picture cloud_picture();   // white clouds in a blue sky, 2380 x 2024
Picture sunset_picture();  // a pink and violet evening sky, 477 x 375
Picture icon_picture();    // the program icon, 32 x 32

}  // namespace tk
