/*
 * Keeps the table of numbered text files that a program opens: each number from 1 to 511 maps to a
 * C stream and the mode it was opened in. open checks that the number is in range and free, then
 * opens for input through the plain-file helper or for output through the platform's write mode.
 * Every read and write goes through get, which rejects an unused number or a file opened in the
 * other mode. Lines end at CR, with a following LF swallowed, and print_line writes CRLF. The
 * destructor closes whatever is still open.
 */
#include "runtime/text_files.h"

#include <cerrno>

#include "native_errors.h"
#include "runtime/error.h"

namespace rt {
namespace {

// File numbers a program may use, as with the Windows run-time.
constexpr int kLowestNumber = 1;
constexpr int kHighestNumber = 511;

void check_number(int number) {
    if (number < kLowestNumber || number > kHighestNumber) throw RuntimeError(kBadFileName);
}

}  // namespace

FileTable::FileTable(const PathSpace& paths) : paths_(paths) {}

FileTable::~FileTable() { close_all(); }

// The scan relies on open_ iterating in ascending number order, so the first gap is the lowest
// free number. With 1, 2 and 4 open it returns 3, and with all 511 in use it throws.
int FileTable::free_file() const {
    int number = kLowestNumber;
    for (const auto& entry : open_) {
        if (entry.first != number) break;
        ++number;
    }
    if (number > kHighestNumber) throw RuntimeError(kBadFileName);
    return number;
}

void FileTable::open(std::string_view windows_path, OpenMode mode, int number) {
    check_number(number);
    // A number already in use is refused before anything is opened, so the file that holds it
    // stays as it is.
    if (open_.count(number) != 0) throw RuntimeError(kFileAlreadyOpen);
    std::FILE* file = nullptr;
    if (mode == OpenMode::Input) {
        file = detail::open_plain_file_for_input(paths_, windows_path);
    } else {
        const std::string native = paths_.to_native(windows_path);
        // The read-only mark refuses writing to everyone, as on Windows.
        if (detail::is_read_only_file(native)) throw RuntimeError(kPathFileAccess);
        file = std::fopen(native.c_str(), detail::kWriteBinary);
        // raise_for_write turns the errno of a failed open into a runtime error and throws it.
        if (file == nullptr) detail::raise_for_write(errno);
    }
    open_.emplace(number, Open{file, mode});
}

// Each read or write goes through this lookup: an unused number gives bad file name, and a mode
// mismatch gives bad file mode.
FileTable::Open& FileTable::get(int number, OpenMode mode) {
    check_number(number);
    auto it = open_.find(number);
    if (it == open_.end()) throw RuntimeError(kBadFileName);
    if (it->second.mode != mode) throw RuntimeError(kBadFileMode);
    return it->second;
}

// Reads up to CR, so a lone LF stays in the line. Example: "a\r\nb" gives "a", then "b", then
// throws input past end; a last line without CR is still returned.
std::string FileTable::line_input(int number) {
    std::FILE* file = get(number, OpenMode::Input).file;
    int c = getc_unlocked(file);
    if (c == EOF) {
        // An EOF caused by a read error is told apart from the end of the data.
        if (std::ferror(file)) throw RuntimeError(error_number_from_errno(errno));
        throw RuntimeError(kInputPastEnd);
    }
    std::string line;
    while (c != EOF && c != '\r') {
        line.push_back(static_cast<char>(c));
        c = getc_unlocked(file);
    }
    if (c == '\r') {
        int next = getc_unlocked(file);
        // A CR followed by another byte puts that byte back, so the next read starts there; CR LF
        // is consumed as one line end.
        if (next != '\n' && next != EOF) ungetc(next, file);
    }
    if (std::ferror(file)) throw RuntimeError(error_number_from_errno(errno));
    return line;
}

bool FileTable::eof(int number) {
    std::FILE* file = get(number, OpenMode::Input).file;
    // Peeks one byte and pushes it back, so this check consumes no input.
    int c = getc_unlocked(file);
    if (c == EOF) return true;
    ungetc(c, file);
    return false;
}

std::string FileTable::read_all(int number) {
    std::FILE* file = get(number, OpenMode::Input).file;
    std::string text;
    // Room for the rest of a regular file at once: growing by doubling
    // would hold up to twice its size.
    struct stat st {};
    const long at = std::ftell(file);
    // Example: a 10 000-byte file already read to 4 000 reserves 6 000 bytes; a pipe or a failed
    // ftell reserves nothing.
    if (fstat(fileno(file), &st) == 0 && S_ISREG(st.st_mode) && at >= 0 && st.st_size > at) {
        text.reserve(static_cast<std::size_t>(st.st_size - at));
    }
    char buffer[65536];
    std::size_t got;
    while ((got = std::fread(buffer, 1, sizeof buffer, file)) > 0) text.append(buffer, got);
    if (std::ferror(file)) throw RuntimeError(error_number_from_errno(errno));
    return text;
}

void FileTable::print_line(int number, std::string_view text) {
    print(number, text);
    print(number, "\r\n");
}

void FileTable::print(int number, std::string_view text) {
    std::FILE* file = get(number, OpenMode::Output).file;
    if (std::fwrite(text.data(), 1, text.size(), file) != text.size()) detail::raise_for_write(errno);
}

void FileTable::close(int number) {
    auto it = open_.find(number);
    if (it == open_.end()) return;  // closing a number not in use does nothing
    std::FILE* file = it->second.file;
    // The entry is erased before fclose, so the number is free again even when the close throws.
    open_.erase(it);
    // Buffered output reaches the disk here, so a full disk may show only now.
    if (std::fclose(file) != 0) detail::raise_for_write(errno);
}

void FileTable::close_all() noexcept {
    // Errors from fclose are not checked here, since this also runs from the destructor, which
    // must not throw.
    for (auto& entry : open_) std::fclose(entry.second.file);
    open_.clear();
}

bool FileTable::is_open(int number) const { return open_.count(number) != 0; }

}  // namespace rt
