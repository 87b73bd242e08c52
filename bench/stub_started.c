/* Stands in for the word processor: says "started" on the descriptor named
   by HWM_BENCH_FD, then ends. */
#include <stdlib.h>
#include <unistd.h>

int main(void) {
    const char* fd = getenv("HWM_BENCH_FD");
    if (fd != NULL) {
        char byte = 1;
        if (write(atoi(fd), &byte, 1) != 1) return 1;
    }
    return 0;
}
