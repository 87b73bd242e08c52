// The first half of the update run: the wait for the main application, the
// reset, the manifest download, its line-end repair and the entry loop.
#include <algorithm>

#include "steps.h"
#include "texts.h"
#include "updater/form1.h"
#include "updater/manifest_entry.h"

namespace updater {

namespace {

// The reserved argument the download routine is called with.
constexpr plat::DWORD kDownloadReserved = 16;

// Clears the in-progress mark however the run ends, the program's end included.
class RunMark {
public:
    explicit RunMark(bool& mark) : mark_(mark) { mark_ = true; }
    ~RunMark() { mark_ = false; }
    RunMark(const RunMark&) = delete;
    RunMark& operator=(const RunMark&) = delete;

private:
    bool& mark_;
};

}  // namespace

void Form1::Command2_Click() {
    if (run_in_progress_) return;
    RunMark mark(run_in_progress_);
    try {
        UpdateRun();
    } catch (const rt::Error& e) {
        FailureReport(rt::error_number(e));
    }
}

void Form1::UpdateRun() {
    step_ = steps::kStart;
    ap = ProgramFolder();
    // Downloads cut short by the end of an earlier process leave their
    // temporary files behind; nothing else removes them.
    runtime().fs.remove_leftover_temporary_files(ap);

    step_ = steps::kWait;
    WaitForMainApplication();

    step_ = steps::kManifest;
    ResetRun();
    DownloadManifest();
    runtime().files.close_all();
    FixLineEnds();
    step_ = steps::kManifest;
    ReadEntries();
    EndOfRun();
}

void Form1::WaitForMainApplication() {
    try {
        for (;;) {
            runtime().activator.activate(texts::kMainWindowTitle);
            msgbox(texts::kCloseMainApplication);
        }
    } catch (const rt::Error&) {
        // No such window (or no way to raise one): go on.
    }
}

void Form1::ResetRun() {
    control("Label5").set_caption("");
    tk::Control& list = control("List1");
    list.clear();
    list.add_item("");
    control("Command1").set_visible(false);
    control("Command4").set_visible(false);
    refresh();
    control("Label7").set_visible(false);
    updatedcount = 0;
    failedcount = 0;
    manifestfailed = false;
}

void Form1::DownloadManifest() {
    tk::Control& status = control("Label1");
    status.set_caption(texts::kConnecting);
    refresh();
    api_.DeleteUrlCacheEntryA(filelisturl.c_str());
    if (DownloadFile(filelisturl, texts::kManifestName)) {
        auto& files = runtime().files;
        const int number = files.free_file();
        files.open(texts::kManifestName, rt::OpenMode::Input, number);
        control("Text1").set_text(files.read_all(number));
        files.close(number);
        status.set_caption(texts::kConnected);
        refresh();
    } else {
        status.set_caption(texts::kConnectFailed);
        manifestfailed = true;
        refresh();
        control("Command4").set_visible(true);
    }
}

void Form1::ReadEntries() {
    auto& files = runtime().files;
    files.close_all();
    control("Label4").set_caption("");
    const int manifest = files.free_file();
    files.open(texts::kManifestName, rt::OpenMode::Input, manifest);
    while (!files.eof(manifest)) {
        step_ = steps::kManifest;
        const std::string line = trim_blanks(files.line_input(manifest));
        if (!line.empty()) {
            auto entry = split_entry(line);
            if (!entry) rt::raise(rt::kInvalidCall);  // a line without "--"
            entryname = std::move(entry->entryname);
            entrysize = std::move(entry->entrysize);
            CompareSize();
        }
        step_ = steps::kNextLine;
    }
    step_ = steps::kNextLine;
}

void Form1::FailureReport(int error_number) {
    control("Dir1").refresh();
    msgbox(std::string(texts::kFailureReport) + "  Error: " + std::to_string(error_number) + "-" +
           std::to_string(step_) + ".");
    end();
}

bool Form1::DownloadFile(const std::string& sURL, const std::string& sLocalFile) {
    return api_.URLDownloadToFileA(nullptr, sURL.c_str(), sLocalFile.c_str(), kDownloadReserved, nullptr) == 0;
}

void Form1::FixLineEnds() {
    step_ = steps::kFixLineEnds;
    ap = ProgramFolder();
    auto& files = runtime().files;
    files.close_all();
    const std::string manifest = ap + texts::kManifestName;
    int number = files.free_file();
    files.open(manifest, rt::OpenMode::Input, number);
    std::string gathered;
    while (!files.eof(number)) {
        const std::string line = files.line_input(number);
        // A line without a bare LF means the file already has proper line ends.
        if (line.find('\n') == std::string::npos) {
            files.close_all();
            return;
        }
        // Sized first: a manifest of bare LF ends is one line as long as
        // the file, and growing by doubling would hold twice that.
        const std::size_t needed = gathered.size() + line.size() + std::count(line.begin(), line.end(), '\n');
        if (needed > gathered.capacity()) gathered.reserve(std::max(needed, 2 * gathered.capacity()));
        for (char c : line) {
            if (c == '\n') gathered += "\r\n";
            else gathered += c;
        }
    }
    files.close_all();
    number = files.free_file();
    files.open(manifest, rt::OpenMode::Output, number);
    files.print_line(number, gathered);
    files.close(number);
}

}  // namespace updater
