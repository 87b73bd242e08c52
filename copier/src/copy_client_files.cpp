#include "copier/form1.h"
#include <utility>
#include <vector>

#include "runtime/path_space.h"

namespace copier {

namespace {

constexpr const char* kSuccessTitle = "Success";
constexpr const char* kFailureText = "Unable to copy files";

}  // namespace

std::string FolderPath(std::string_view folder) { return rt::with_trailing_backslash(folder); }

void Form1::CopyClientFiles() {
    auto& files = runtime().files;
    try {
        int copied = 0;
        const tk::Control& File1 = control("File1");
        if (File1.list_count() <= 0) return;
        const int last = File1.list_count() - 1;
        const auto source_of = [&](int entry) { return FolderPath(control("Dir1").path()) + File1.list(entry); };
        const auto target_of = [&](int entry) { return FolderPath(control("Dir2").path()) + File1.list(entry); };
        // The file system may get the copies ready while earlier ones are put in place.
        std::vector<rt::CopyPaths> coming;
        for (int entry = 0; entry <= last; ++entry) coming.push_back({source_of(entry), target_of(entry)});
        const rt::CopiesAhead ahead = runtime().fs.copies_ahead(std::move(coming));
        for (int entry = 0; entry <= last; ++entry) {
            const std::string source = source_of(entry);
            const std::string target = target_of(entry);
            files.close_all();
            // Opening first fails a source that cannot be read before
            // anything is written for it.
            const int number = files.free_file();
            files.open(source, rt::OpenMode::Input, number);
            files.close_all();
            // Written beside the target and put in place only when complete,
            // so a copy that fails part-way leaves the earlier file intact.
            runtime().fs.file_copy(source, target);
            ++copied;
        }
        msgbox(std::to_string(copied) + " files successfully transferred", tk::Buttons::Ok, kSuccessTitle);
    } catch (const rt::Error&) {
        msgbox(kFailureText, tk::Buttons::Ok, kFailureText);
        end();
    }
}

}  // namespace copier
