// A window to look at by hand: most control kinds of the toolkit on one
// form, shown by the FLTK backend.
#include <string>

#include "runtime/runtime.h"
#include "toolkit/builtin_pictures.h"
#include "toolkit/fltk_backend.h"
#include "toolkit/form.h"

namespace {

// Positions and sizes use the same units as the form's FormSpec. Command3 lies beyond the
// 8100-wide form, and Label1's caption mixes CR LF with a lone CR, so both cases can be checked by
// eye.
std::vector<tk::ControlSpec> demo_controls() {
    using tk::Align;
    using tk::Color;
    using tk::Font;
    using tk::Kind;
    // The background of Label2.
    const Color tan{226, 196, 160};
    return {
        {.name = "Command1", .kind = Kind::Button, .caption = "&Message", .left = 600, .top = 600, .width = 1800,
         .height = 375, .tab_index = 1},
        {.name = "Command2", .kind = Kind::Button, .caption = "E&xit", .left = 2600, .top = 600, .width = 1200,
         .height = 375, .tab_index = 2, .font = Font{"Arial", 8.25, true}},
        {.name = "Command3", .kind = Kind::Button, .caption = "Hidden outside", .left = 12000, .top = 9000,
         .width = 1200, .height = 375, .tab_index = 0},
        {.name = "List1", .kind = Kind::ListBox, .left = 600, .top = 1200, .width = 4200, .height = 1200,
         .tab_index = 3, .font = Font{"Courier New", 8.25, false}},
        {.name = "Drive1", .kind = Kind::DriveList, .left = 5200, .top = 600, .width = 2600, .height = 315,
         .tab_index = 4, .back = Color{255, 192, 192}},
        {.name = "Dir1", .kind = Kind::FolderList, .left = 5200, .top = 1000, .width = 2600, .height = 1600,
         .tab_index = 5, .back = Color{255, 192, 192}},
        {.name = "File1", .kind = Kind::FileList, .left = 5200, .top = 2700, .width = 2600, .height = 1400,
         .tab_index = 6},
        {.name = "Label1", .kind = Kind::Label,
         .caption = "A transparent label over the clouds.\r\nSecond line after CR LF.\rThird after a lone CR.",
         .left = 600, .top = 2600, .width = 4200, .height = 700, .font = Font{"Comic Sans MS", 9.75, true},
         .fore = Color{192, 0, 0}, .transparent = true},
        {.name = "Label2", .kind = Kind::Label, .caption = "Tan bordered, centred", .left = 600, .top = 120,
         .width = 4200, .height = 285, .font = Font{"MS Sans Serif", 8.25, true}, .back = tan, .border = true,
         .align = Align::Center},
        {.name = "Label3", .kind = Kind::Label, .caption = "ticks: 0", .left = 600, .top = 3500, .width = 2000,
         .height = 255, .transparent = true, .autosize = true},
        {.name = "Timer1", .kind = Kind::Timer, .interval = 1000},
        {.name = "Image1", .kind = Kind::Image, .left = -90, .top = 0, .width = 8400, .height = 4700,
         .stretch = true, .picture = tk::cloud_picture()},
    };
}

class DemoForm : public tk::Form {
public:
    DemoForm(rt::Runtime& runtime, tk::Backend& backend)
        : Form(runtime, backend,
               tk::FormSpec{.caption = "Toolkit demo", .left = 3000, .top = 2000, .width = 8100, .height = 4300,
                            .app_title = "toolkit demo"},
               demo_controls()) {
        // Rows are added in Load, once the controls exist; the single tab stop lines up the
        // tab-separated columns of each row.
        on_load([this] {
            control("List1").set_tab_stops({75});
            for (const char* row : {"alpha\tbeta\tgamma", "sorted\trows\there", "b\t1\t2", "zeta\tlast"})
                control("List1").add_item(row);
        });
        on("Command1", tk::Event::Click, [this] {
            // Like Label1, the text mixes CR LF, lone CR and lone LF line ends, so the box shows
            // how each one breaks a line.
            const auto answer = msgbox("First line\r\nSecond line\rThird\nFourth: Yes or No?", tk::Buttons::YesNo,
                                       std::string("Demo question"));
            // Any answer other than Yes reads as No here.
            control("Label2").set_caption(answer == tk::Answer::Yes ? "You said Yes" : "You said No");
        });
        on("Command2", tk::Event::Click, [this] { end(); });
        // Each Timer event adds one to the count; with autosize, Label3 can widen as the count
        // gains digits.
        on("Timer1", tk::Event::Timer, [this] {
            control("Label3").set_caption("ticks: " + std::to_string(++ticks_));
        });
        // The drive list sets the folder list's path, and a change of the folder list sets the
        // file list's path, so the lists follow one another.
        on("Drive1", tk::Event::Change, [this] { control("Dir1").set_path(control("Drive1").drive()); });
        on("Dir1", tk::Event::Change, [this] { control("File1").set_path(control("Dir1").path()); });
    }

private:
    // Timer events counted since the form was made.
    int ticks_ = 0;
};

}  // namespace

int main(int argc, char** argv) {
    rt::PathSpace paths = rt::PathSpace::from_environment();
    rt::AppInfo app = rt::AppInfo::from_process("toolkit demo", argc, argv, paths);
    // The runtime is given these two objects; they are declared before it, so they are destroyed
    // after it.
    rt::RecordingProgramStarter starter;
    rt::FakeWindowActivator activator;
    rt::Runtime runtime(std::move(paths), std::move(app), starter, activator);
    tk::FltkBackend backend;
    // The form is built completely, handlers included, before tk::run shows it and returns the
    // program's result.
    DemoForm form(runtime, backend);
    return tk::run(form);
}
