/*
 * Form1 runs getprogrampaths and then wordperfect on load. getprogrampaths fills userp, and
 * wordperfect reads the first line of the settings file found under userp. A non-empty line is
 * started as a program, with the command line as its one quoted argument, and the form then ends.
 * An empty line, or any rt::Error along the way, leads instead to AskForWordProcessor, which shows
 * a message, starts the selector program and ends.
 */
#include "launcher/form1.h"

#include "common/folder_routines.h"

namespace launcher {

namespace {

tk::FormSpec window() {
    return {
        .caption = "Printing",
        .left = 3960, .top = 2760, .width = 2160, .height = 0,
        .border = tk::BorderStyle::FixedSingle,
        .control_box = false,
        .app_title = "hwm-wp",
    };
}

constexpr const char* kSelectorProgram = "hwmwpselect.exe";
constexpr const char* kRequestTitle = "Select a word processor to continue";

}  // namespace

Form1::Form1(rt::Runtime& runtime, tk::Backend& backend, plat::WinApi& api)
    : tk::Form(runtime, backend, window(), {}), api_(api) {
    on_load([this] { Form_Load(); });
}

void Form1::Form_Load() {
    getprogrampaths();
    wordperfect();
}

void Form1::getprogrampaths() { common::getprogrampaths(api_, runtime(), userp); }

void Form1::wordperfect() {
    auto& files = runtime().files;
    try {
        // All files are closed first, so free_file hands out a number from a table with nothing
        // open.
        files.close_all();
        const int number = files.free_file();
        files.open(userp + common::kSettingsFileName, rt::OpenMode::Input, number);
        // Only the first line counts; it ends at CR or CR LF, and any later lines are never read.
        const std::string WordProcessorChoice = files.line_input(number);
        // An empty choice closes the file and falls through to the request below, just as a failed
        // open or read does.
        if (WordProcessorChoice.empty()) {
            files.close(number);
        } else {
            // Quoted as they stand: nothing inside is escaped or removed.
            const std::string command = "\"" + WordProcessorChoice + "\" \"" + runtime().app.command + "\"";
            files.close(number);
            runtime().starter.shell(command);
            end();
        }
    } catch (const rt::Error&) {
        // Any failure above means no usable choice.
    }
    // Outside the trap: an error from here on is the platform's to report.
    AskForWordProcessor();
}

void Form1::AskForWordProcessor() {
    refresh();
    Msg = "The Hollowmere was unable to find a suitable word processor.";
    Msg += "\r\n\r\n";
    Msg += "In the next window you will next be asked to select which word processor to use.";
    Msg += "\r\n\r\n";
    msgbox(Msg, tk::Buttons::Ok, kRequestTitle);
    runtime().starter.shell(kSelectorProgram);
    end();
}

}  // namespace launcher
