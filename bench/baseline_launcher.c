/* The least a launcher can do: read the first line of the settings file
   and start that program with the document. The benchmark's yardstick. */
#include <spawn.h>
#include <stdio.h>
#include <string.h>

extern char** environ;

int main(int argc, char** argv) {
    if (argc < 3) return 2;
    char line[4096];
    FILE* file = fopen(argv[1], "r");
    if (file == NULL || fgets(line, sizeof line, file) == NULL) return 1;
    fclose(file);
    line[strcspn(line, "\r\n")] = '\0';
    char* args[] = {line, argv[2], NULL};
    pid_t child;
    return posix_spawn(&child, line, NULL, NULL, args, environ) == 0 ? 0 : 1;
}
