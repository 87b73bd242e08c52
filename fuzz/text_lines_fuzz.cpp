// The line rules of the sequential text files behind the settings file and
// the manifest: a line ends at CR or CR LF, neither part of it, and a lone
// LF stays in the line. Read line by line, a file gives back every byte:
// each line is the next stretch of the file, followed by CR, CR LF or the
// end. Lines written with their CR LF read back the same.
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz_check.h"
#include "runtime/error.h"
#include "runtime/path_space.h"
#include "runtime/text_files.h"
#include "testsupport/base/temp_folder.h"

namespace {

using fuzzcheck::require;

constexpr int kNumber = 1;

std::vector<std::string> read_lines(rt::FileTable& files, std::string_view path, std::string_view file) {
    files.open(path, rt::OpenMode::Input, kNumber);
    std::vector<std::string> lines;
    std::size_t at = 0;
    while (!files.eof(kNumber)) {
        std::string line = files.line_input(kNumber);
        require(file.substr(at, line.size()) == line, "a line is not the next stretch of the file");
        require(line.find('\r') == std::string::npos, "a line holds a CR");
        at += line.size();
        if (at < file.size()) {
            require(file[at] == '\r', "a line ended before a CR");
            ++at;
            if (at < file.size() && file[at] == '\n') ++at;
        }
        lines.push_back(std::move(line));
    }
    require(at == file.size(), "the lines end before the file does");
    try {
        files.line_input(kNumber);
        fuzzcheck::fail("a line read past the end");
    } catch (const rt::RuntimeError& error) {
        require(error.number() == rt::kInputPastEnd, "reading past the end is not error 62");
    }
    files.close(kNumber);
    return lines;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const testbase::TempFolder folder("hwm-fuzz-lines");
    static const rt::PathSpace paths({{'c', folder.root()}});
    const std::string_view file(reinterpret_cast<const char*>(data), size);
    // Fresh files each time: ext4 flushes a file emptied and rewritten on close.
    std::remove(folder.path("out.txt").c_str());
    std::remove(folder.path("in.txt").c_str());
    folder.write("in.txt", file);

    rt::FileTable files(paths);
    const std::vector<std::string> lines = read_lines(files, "c:\\in.txt", file);

    files.open("c:\\out.txt", rt::OpenMode::Output, kNumber);
    for (const std::string& line : lines) files.print_line(kNumber, line);
    files.close(kNumber);
    require(read_lines(files, "c:\\out.txt", folder.read("out.txt")) == lines, "written lines read back differently");
    return 0;
}
