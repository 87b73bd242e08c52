// Stands in for a Windows program that ours start (the word processor, the
// main application): appends the command line it was given, exactly, as one
// line to the file that HWM_RECORD names. Built with WINDOW_TITLE it then
// shows a window of that title until the window is closed.
#include <windows.h>

#include <string>

namespace {

bool record_start() {
    char target[MAX_PATH];
    const DWORD length = GetEnvironmentVariableA("HWM_RECORD", target, sizeof target);
    if (length == 0 || length >= sizeof target) return false;
    // One write to a file opened for appending: a reader never sees half a
    // start, and two starts never interleave.
    const HANDLE file = CreateFileA(target, FILE_APPEND_DATA, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                    OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return false;
    const std::string line = std::string(GetCommandLineA()) + "\n";
    DWORD written = 0;
    const BOOL ok = WriteFile(file, line.data(), static_cast<DWORD>(line.size()), &written, nullptr);
    CloseHandle(file);
    return ok && written == line.size();
}

#ifdef WINDOW_TITLE
LRESULT CALLBACK window_procedure(HWND window, UINT message, WPARAM w, LPARAM l) {
    if (message == WM_DESTROY) {
        PostQuitMessage(0);
        return 0;
    }
    return DefWindowProcA(window, message, w, l);
}

int show_window_until_closed(HINSTANCE instance) {
    WNDCLASSA kind{};
    kind.lpfnWndProc = window_procedure;
    kind.hInstance = instance;
    kind.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
    kind.lpszClassName = "HwmStandIn";
    if (RegisterClassA(&kind) == 0) return 3;
    const HWND window = CreateWindowA("HwmStandIn", WINDOW_TITLE, WS_OVERLAPPEDWINDOW | WS_VISIBLE, 40, 40, 320,
                                      200, nullptr, nullptr, instance, nullptr);
    if (window == nullptr) return 4;
    MSG message;
    while (GetMessageA(&message, nullptr, 0, 0) > 0) {
        TranslateMessage(&message);
        DispatchMessageA(&message);
    }
    return 0;
}
#endif

}  // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
    if (!record_start()) return 2;
#ifdef WINDOW_TITLE
    return show_window_until_closed(instance);
#else
    (void)instance;
    return 0;
#endif
}
