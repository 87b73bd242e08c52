// A window of every kind of control the user can click, shown by the FLTK
// backend, for the end-to-end tests of focus and keys. It writes what the
// model saw, one line each, to the file named by its argument: clicks,
// Change events, answers, and the focus and highlights as they change.
#include <fstream>
#include <map>
#include <string>

#include "runtime/runtime.h"
#include "toolkit/fltk_backend.h"
#include "toolkit/form.h"

namespace {

using tk::Event;
using tk::Kind;

// Positions and sizes are in twips, and the test's click points divide them by 15. tab_index 0 to
// 8 sets the Tab order, so Command1 has the focus first and Tab from Text1 (5) reaches Command2
// (6). The & in "&Ask" and "&Tell" marks the letter for Alt+A and Alt+T. Timer1 fires every 50 ms
// and drives write_state.
std::vector<tk::ControlSpec> window_controls() {
    return {
        {.name = "Command1", .kind = Kind::Button, .caption = "COPY", .left = 150, .top = 150, .width = 1500,
         .height = 450, .tab_index = 0},
        {.name = "List1", .kind = Kind::ListBox, .left = 150, .top = 750, .width = 2400, .height = 1200,
         .tab_index = 1},
        {.name = "File1", .kind = Kind::FileList, .left = 2700, .top = 750, .width = 2400, .height = 1200,
         .tab_index = 2, .pattern = "*.hwm"},
        {.name = "Dir1", .kind = Kind::FolderList, .left = 150, .top = 2100, .width = 2400, .height = 1500,
         .tab_index = 3},
        {.name = "Drive1", .kind = Kind::DriveList, .left = 2700, .top = 2100, .width = 2400, .height = 315,
         .tab_index = 4},
        {.name = "Text1", .kind = Kind::TextBox, .caption = "some text", .left = 2700, .top = 2600, .width = 2400,
         .height = 450, .tab_index = 5},
        {.name = "Command2", .kind = Kind::Button, .caption = "EXIT", .left = 150, .top = 3750, .width = 1500,
         .height = 450, .tab_index = 6},
        {.name = "Command3", .kind = Kind::Button, .caption = "&Ask", .left = 1800, .top = 3750, .width = 1500,
         .height = 450, .tab_index = 7},
        {.name = "Command4", .kind = Kind::Button, .caption = "&Tell", .left = 3450, .top = 3750, .width = 1500,
         .height = 450, .tab_index = 8},
        {.name = "Timer1", .kind = Kind::Timer, .interval = 50},
    };
}

class ToolkitWindow : public tk::Form {
public:
    // The log is opened for appending, so lines already in the file stay. Every handler below
    // writes one line to it.
    ToolkitWindow(rt::Runtime& runtime, tk::Backend& backend, const std::string& log)
        : Form(runtime, backend,
               tk::FormSpec{.caption = "Toolkit window", .left = 1500, .top = 1500, .width = 5250, .height = 4350,
                            .app_title = "toolkit window"},
               window_controls()),
          log_(log, std::ios::app) {
        on_load([this] {
            // Thirty rows, indexes 0 to 29, so End in the list test lands on 29.
            for (int i = 0; i < 30; ++i) control("List1").add_item("row " + std::to_string(i));
        });
        for (const char* name : {"Command1", "Command2"})
            on(name, Event::Click, [this, name] { write(std::string("click ") + name); });
        on("Command3", Event::Click, [this] {
            // Any answer other than Yes writes "answer No".
            const bool yes = msgbox("Go on?", tk::Buttons::YesNo, std::string("Ask")) == tk::Answer::Yes;
            write(yes ? "answer Yes" : "answer No");
        });
        on("Command4", Event::Click, [this] {
            msgbox("Done.", tk::Buttons::Ok, std::string("Tell"));
            // "told" is written only after msgbox returns, so its line marks that the OK box was
            // answered.
            write("told");
        });
        for (const char* name : {"Dir1", "Drive1"})
            on(name, Event::Change, [this, name] { write(std::string("change ") + name + " " + control(name).path()); });
        on("Timer1", Event::Timer, [this] { write_state(); });
    }

private:
    // std::endl flushes, so a test reading the file sees each line as soon as it is written.
    void write(const std::string& line) { log_ << line << std::endl; }

    // The focus and every list's highlight, when they changed.
    void write_state() {
        // A null focus is written as "(none)". std::map keeps its keys sorted, so the "focus" line
        // comes before the "index" lines of the same tick.
        std::map<std::string, std::string> now{{"focus", focus() ? focus()->name() : "(none)"}};
        for (const char* list : {"List1", "File1", "Dir1"})
            now[std::string("index ") + list] = std::to_string(control(list).list_index());
        for (const auto& [what, value] : now) {
            // seen_ starts empty, so the first tick writes every entry. Later ticks write only
            // what changed, e.g. just "index List1 1" after Down from row 0.
            if (seen_[what] == value) continue;
            seen_[what] = value;
            write(what + " " + value);
        }
    }

    std::ofstream log_;
    std::map<std::string, std::string> seen_;
};

}  // namespace

int main(int argc, char** argv) {
    // Without a log path in argv[1] there is nowhere to write, so it ends with 2.
    if (argc < 2) return 2;
    rt::PathSpace paths = rt::PathSpace::from_environment();
    rt::AppInfo app = rt::AppInfo::from_process("toolkit window", argc, argv, paths);
    rt::RecordingProgramStarter starter;
    rt::FakeWindowActivator activator;
    rt::Runtime runtime(std::move(paths), std::move(app), starter, activator);
    tk::FltkBackend backend;
    ToolkitWindow form(runtime, backend, argv[1]);
    return tk::run(form);
}
