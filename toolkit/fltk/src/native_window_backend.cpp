/*
 * Supplies the FLTK backend as the program's native window backend.
 */
#include "toolkit/fltk_backend.h"

namespace tk {

std::unique_ptr<WindowBackend> native_window_backend() { return std::make_unique<FltkBackend>(); }

}  // namespace tk
