#include "copier/form1.h"

#include <functional>

#include "window.h"

namespace copier {

namespace {

constexpr int kEsc = 27;

// A step that fails is passed over and the next one runs.
void skip_on_failure(const std::function<void()>& step) {
    try {
        step();
    } catch (const rt::Error&) {
    }
}

}  // namespace

Form1::Form1(rt::Runtime& runtime, tk::Backend& backend) : tk::Form(runtime, backend, window_spec(), control_table()) {
    on_load([this] { Form_Load(); });
    on("Drive1", tk::Event::Change, [this] { Drive1_Change(); });
    on("Dir1", tk::Event::Change, [this] { Dir1_Change(); });
    on("Drive2", tk::Event::Change, [this] { Drive2_Change(); });
    on("Command1", tk::Event::Click, [this] { CopyClientFiles(); });
    on("Command2", tk::Event::Click, [this] { Command2_Click(); });
    on_key_press("", [this](int& key_ascii) { Form_KeyPress(key_ascii); });
}

void Form1::Form_Load() {
    int line = 0;  // the last numbered line passed, for the trap
    try {
        control("Label5").set_caption(CopyInstructions());
        line = 100;
        control("Dir1").set_path(kLastYearFolder);
        control("Dir2").set_path(runtime().app.folder);
    } catch (const rt::Error&) {
        // Without last year's folder (or the program folder) the lists stay
        // where they are and a picture fills the window instead.
        if (line == 100) ShowFallbackPicture();
    }
}

// Line 200: each step stands alone, so a picture that cannot be loaded
// leaves the icon stretched over the window.
void Form1::ShowFallbackPicture() {
    tk::Control& image = control("Image1");
    skip_on_failure([&] { image.set_top(-800); });
    skip_on_failure([&] { image.set_left(0); });
    skip_on_failure([&] { image.set_height(height() + 800); });
    skip_on_failure([&] { image.set_width(width()); });
    skip_on_failure([&] { image.set_visible(true); });
    skip_on_failure([&] { image.set_picture(tk::load_picture(runtime().fs, kFallbackPictureFile)); });
}

// The list handlers have no trap: a drive or folder that cannot be shown
// ends the program with the platform's error box.
void Form1::Drive1_Change() { control("Dir1").set_path(control("Drive1").drive()); }

void Form1::Dir1_Change() { control("File1").set_path(control("Dir1").path()); }

void Form1::Drive2_Change() { control("Dir2").set_path(control("Drive2").drive()); }

void Form1::Command2_Click() { end(); }

// Key preview is on, so Esc ends the program whichever control has the
// focus; every other key goes on to that control unchanged.
void Form1::Form_KeyPress(int& key_ascii) {
    if (key_ascii == kEsc) end();
}

}  // namespace copier
