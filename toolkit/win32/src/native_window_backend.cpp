/*
 * Makes the Win32 backend the program's native window backend.
 */
#include "toolkit/win32_backend.h"

namespace tk {

std::unique_ptr<WindowBackend> native_window_backend() { return std::make_unique<Win32Backend>(); }

}  // namespace tk
