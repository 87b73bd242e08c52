// The updater's start-up, its two timers, the start of the main application
// and the handlers that end the program or run the update again.
#include "updater/form1.h"

#include "runtime/path_space.h"
#include "texts.h"

namespace updater {

namespace {

constexpr int kRunDelayMs = 500;
constexpr int kCountdownTicks = 5;  // the tick after these starts the main application
constexpr double kImageOverhang = 800;
constexpr int kEsc = 27;

}  // namespace

Form1::Form1(rt::Runtime& runtime, tk::Backend& backend, plat::WinApi& api, UpdateServer server)
    : tk::Form(runtime, backend, updater::window(), updater::controls()),
      filelisturl(std::move(server.filelisturl)),
      updatebaseurl(std::move(server.updatebaseurl)),
      setupurl(std::move(server.setupurl)),
      api_(api) {
    on_load([this] { Form_Load(); });
    on("Timer1", tk::Event::Timer, [this] { Timer1_Timer(); });
    on("Timer2", tk::Event::Timer, [this] { Timer2_Timer(); });
    on("Command1", tk::Event::Click, [this] { Command1_Click(); });
    on("Command2", tk::Event::Click, [this] { Command2_Click(); });
    on("Command4", tk::Event::Click, [this] { Command4_Click(); });
    on("Label7", tk::Event::Click, [this] { Label7_Click(); });
    on("Label2", tk::Event::Click, [this] { Label2_Click(); });
    on("Label6", tk::Event::Click, [this] { Label6_Click(); });
    on_key_press("Dir1", [this](int& KeyAscii) { Dir1_KeyPress(KeyAscii); });
}

std::string Form1::ProgramFolder() const { return rt::with_trailing_backslash(runtime().app.folder); }

void Form1::Form_Load() {
    try {
        auto_redraw = true;
        const tk::Size screen_size = screen();
        set_left(screen_size.width / 2 - width() / 2);
        set_top(screen_size.height / 2 - height() / 2);
        control("Label5").set_visible(false);
        control("Text1").set_text("");
        control("Label1").set_caption("");
        control("Label4").set_caption("");
        control("Timer1").set_interval(kRunDelayMs);
        tk::Control& image = control("Image1");
        image.set_left(0);
        image.set_top(-kImageOverhang);
        image.set_width(width());
        image.set_height(height() + kImageOverhang);
        control("List1").set_visible(false);
    } catch (const rt::Error&) {
        // Start-up failures are silent; the window waits for a click.
    }
}

void Form1::Timer1_Timer() {
    try {
        if (updatedone > 0) return;
        // A tick beneath one of the run's message boxes starts no second run.
        if (run_in_progress_) return;
        press("Command2");
        updatedone = 1;
    } catch (const rt::Error&) {
        // The next tick tries again.
    }
}

void Form1::Timer2_Timer() {
    // Once the main application's start has begun, the countdown is over.
    if (starting_) return;
    refresh();
    looping = looping + 1;
    if (looping > kCountdownTicks) {
        press("Command1");
        return;
    }
    tk::Control& status = control("Label1");
    const std::string& text = status.caption();
    constexpr std::size_t kCut = 10;  // "6 seconds." the first time, " n seconds" later
    if (text.size() < kCut) rt::raise(rt::kInvalidCall);
    status.set_caption(text.substr(0, text.size() - kCut) + " " + std::to_string(6 - looping) +
                       texts::kSeconds);
}

void Form1::Command1_Click() {
    if (starting_) return;
    starting_ = true;
    try {
        const std::string program = ProgramFolder() + texts::kMainProgram;
        // Quoted, so a folder with blanks stays one program path.
        runtime().starter.shell("\"" + program + "\"");
    } catch (const rt::Error&) {
        msgbox(texts::kFailedStart, tk::Buttons::Ok, texts::kFailedStartTitle);
    }
    end();
}

void Form1::Dir1_KeyPress(int& KeyAscii) {
    if (KeyAscii == kEsc) end();
}

void Form1::Label7_Click() { press("Command2"); }

void Form1::Command4_Click() {
    updatedone = 0;
    press("Command2");
}

}  // namespace updater
