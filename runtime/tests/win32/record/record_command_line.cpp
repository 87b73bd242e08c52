// A program for the program-start tests: writes the command line it was
// given, exactly, to the file that HWM_RECORD names.
#include <windows.h>

#include <cstdio>

int main() {
    char target[MAX_PATH];
    if (GetEnvironmentVariableA("HWM_RECORD", target, sizeof target) == 0) return 2;
    std::FILE* out = std::fopen(target, "wb");
    if (out == nullptr) return 1;
    std::fputs(GetCommandLineA(), out);
    return std::fclose(out) == 0 ? 0 : 1;
}
