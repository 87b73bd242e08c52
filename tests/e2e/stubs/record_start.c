/* Stands in for a program that ours start: appends how it was started to
 * the file named by HWM_E2E_RECORD, then ends. One start is a header line
 * "@start <label> <pid> <argc>" and one line per argv entry, the program
 * first. */
#include <fcntl.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <unistd.h>

#ifndef RECORD_LABEL
#error "RECORD_LABEL must be defined by the build"
#endif

int main(int argc, char** argv) {
    const char* record = getenv("HWM_E2E_RECORD");
    if (record == NULL || *record == '\0') return 2;

    size_t size = 64 + strlen(RECORD_LABEL);
    for (int i = 0; i < argc; ++i) size += strlen(argv[i]) + 1;
    char* text = malloc(size);
    if (text == NULL) return 3;
    int length = snprintf(text, size, "@start %s %ld %d\n", RECORD_LABEL, (long)getpid(), argc);
    for (int i = 0; i < argc; ++i) {
        size_t n = strlen(argv[i]);
        memcpy(text + length, argv[i], n);
        length += (int)n;
        text[length++] = '\n';
    }

    /* One write to a file opened for appending: a reader never sees half a
     * start, and two starts never interleave. */
    int fd = open(record, O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    if (fd < 0) return 4;
    ssize_t written = write(fd, text, (size_t)length);
    close(fd);
    free(text);
    return written == length ? 0 : 5;
}
