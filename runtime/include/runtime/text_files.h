#pragma once
// Sequential text files, by number, as the programs use them: opened for one
// read or write and closed as soon as done; "close all" closes every one.
#include <cstdio>
#include <map>
#include <string>
#include <string_view>

#include "runtime/path_space.h"

namespace rt {

enum class OpenMode { Input, Output };

class FileTable {
public:
    explicit FileTable(const PathSpace& paths);
    ~FileTable();
    FileTable(const FileTable&) = delete;
    FileTable& operator=(const FileTable&) = delete;

    // The lowest file number not in use (1, 2, ...).
    int free_file() const;

    // Input: the file must exist (53; 75 when it is a folder or refused;
    // 76 when the folder is missing). Output: created, or emptied when it
    // exists (75 refused, read-only or a folder, 76 folder missing). 55 when
    // `number` is already open, 52 when it is outside 1..511. Reading a
    // number opened for output, or the reverse, is 54; one not open is 52.
    // Read-only means no write bit at all, and refuses the superuser too.
    void open(std::string_view windows_path, OpenMode mode, int number);

    // One line: ends at CR or CR LF, neither part of it; a lone LF stays in
    // the line. 62 at end of file.
    std::string line_input(int number);
    bool eof(int number);
    // Everything from the current position to the end.
    std::string read_all(int number);
    // `text` then CR LF. 61 when the disk is full. Output is buffered, so a
    // full disk may show only at `close`; after an error here the file stays
    // open until closed.
    void print_line(int number, std::string_view text);
    // `text` as it stands, no line end.
    void print(int number, std::string_view text);

    // Closing a number not in use does nothing. A write error that shows
    // only now (61) is thrown after the number has been freed.
    void close(int number);
    // Ignores errors: for ending the program and for cleaning up.
    void close_all() noexcept;
    bool is_open(int number) const;

private:
    struct Open {
        std::FILE* file;
        OpenMode mode;
    };
    Open& get(int number, OpenMode mode);
    const PathSpace& paths_;
    std::map<int, Open> open_;
};

}  // namespace rt
