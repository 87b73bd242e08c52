/*
 * Builds and runs a modal message box. The window measures the wrapped text in the dialog font and
 * sizes itself to fit both the text and the buttons. It handles every key itself, and records an
 * answer only when a button, Escape or the close box ends it. run_message_box shows the box and
 * registers it with OpenBoxes. It then spins a nested event loop until the box hides or `stop`
 * turns true.
 */
#include "message_box.h"

#include <FL/Fl.H>
#include <FL/Fl_Button.H>
#include <FL/Fl_Double_Window.H>
#include <FL/fl_draw.H>

#include <algorithm>
#include <cmath>

#include "fonts.h"
#include "text_lines.h"
#include "window_hints.h"

namespace tk::fltk {

namespace {

constexpr int kTextMargin = 12;       // around the text
constexpr int kTextBottom = 16;       // between the text and the button strip
constexpr int kButtonWidth = 75;
constexpr int kButtonHeight = 23;
constexpr int kButtonGap = 8;
constexpr int kStripPadding = 10;     // above and below the buttons
constexpr int kMinWidth = 120;
// Wrapped text takes at most this share of the screen width.
constexpr double kMaxScreenShare = 0.6;

class MessageText : public Fl_Widget {
public:
    MessageText(int x, int y, int w, int h, std::vector<std::string> lines, FltkFont font)
        : Fl_Widget(x, y, w, h), lines_(std::move(lines)), font_(font) {}
    void draw() override {
        fl_color(FL_WHITE);
        fl_rectf(x(), y(), w(), h());
        fl_font(font_.face, font_.size);
        fl_color(FL_BLACK);
        // The first baseline sits one margin plus the font's ascent below the top.
        int baseline = y() + kTextMargin + fl_height() - fl_descent();
        for (const auto& line : lines_) {
            fl_draw(line.data(), static_cast<int>(line.size()), x() + kTextMargin, baseline);
            baseline += fl_height();
        }
    }

private:
    std::vector<std::string> lines_;
    FltkFont font_;
};

class MessageWindow : public Fl_Double_Window {
public:
    // The starting size is a placeholder; size() is set once the text has been measured.
    MessageWindow(const MessageRequest& request) : Fl_Double_Window(kMinWidth, 80), request_(request) {
        const FltkFont font = dialog_font();
        // The dialog font is made current before wrap_text and text_width run and before fl_height
        // is read.
        fl_font(font.face, font.size);
        // Example: on a 1920-pixel screen the wrap width is 1152 - 24 = 1128. It is never below
        // 40.
        const int max_text = static_cast<int>(Fl::w() * kMaxScreenShare) - 2 * kTextMargin;
        const auto lines = wrap_text(request.text, std::max(max_text, 40), text_width);
        double widest = 0;
        for (const auto& line : lines) widest = std::max(widest, text_width(line));
        const int buttons = request.buttons == Buttons::YesNo ? 2 : 1;
        const int buttons_width = buttons * kButtonWidth + (buttons - 1) * kButtonGap;
        // Example: Yes/No buttons need 2*75 + 8 = 158, so 182 with margins. Text 100 wide needs
        // 124, so the width is 182.
        const int width = std::max({kMinWidth, static_cast<int>(std::ceil(widest)) + 2 * kTextMargin,
                                    buttons_width + 2 * kTextMargin});
        const int text_height = kTextMargin + static_cast<int>(lines.size()) * fl_height() + kTextBottom;
        // Example: three 16-pixel lines give 12 + 48 + 16 = 76 for the text, plus 23 + 20 for the
        // strip, making 119.
        const int height = text_height + kButtonHeight + 2 * kStripPadding;
        size(width, height);
        position((Fl::w() - width) / 2, (Fl::h() - height) / 2);
        box(FL_FLAT_BOX);
        color(fl_rgb_color(240, 240, 240));

        begin();
        new MessageText(0, 0, width, text_height, lines, font);
        // The buttons are right-aligned, one text margin in from the right edge.
        int x = width - kTextMargin - buttons_width;
        const int y = text_height + kStripPadding;
        if (request.buttons == Buttons::YesNo) {
            add_button(x, y, "Yes", Answer::Yes);
            x += kButtonWidth + kButtonGap;
            default_button_ = add_button(x, y, "No", Answer::No);
        } else {
            default_button_ = add_button(x, y, "OK", Answer::Ok);
        }
        end();

        copy_label(request.title.c_str());
        set_modal();
        set_program_icon(*this);
        // The window callback, such as the one from the frame's close box, goes through
        // close_box().
        callback([](Fl_Widget* w, void*) { static_cast<MessageWindow*>(w)->close_box(); });
    }

    Answer answer() const { return answer_; }
    bool answered() const { return answered_; }
    Fl_Button* default_button() const { return default_button_; }

    int handle(int event) override {
        // Every key event is consumed by returning 1. Enter and space press the focused button
        // only when it belongs to this box.
        if (event != FL_KEYBOARD && event != FL_SHORTCUT) return Fl_Double_Window::handle(event);
        auto* focused = dynamic_cast<Fl_Button*>(Fl::focus());
        switch (Fl::event_key()) {
            case FL_Enter:
            case FL_KP_Enter:
            case ' ':
                if (focused && focused->window() == this) focused->do_callback();
                break;
            case FL_Tab:
            case FL_Left:
            case FL_Right:
            case FL_Up:
            case FL_Down: move_focus(focused); break;
            case FL_Escape: escape(); break;
            default: break;
        }
        return 1;
    }

private:
    Fl_Button* add_button(int x, int y, const char* label, Answer answer) {
        auto* button = new Fl_Button(x, y, kButtonWidth, kButtonHeight, label);
        const FltkFont font = dialog_font();
        button->labelfont(font.face);
        button->labelsize(font.size);
        button->callback([](Fl_Widget* b, void* data) {
            auto* box = static_cast<MessageWindow*>(b->window());
            // The answer travels as an integer in the callback's user data.
            box->answer_ = static_cast<Answer>(reinterpret_cast<std::intptr_t>(data));
            box->answered_ = true;
            // Hiding the box is what ends the loop in run_message_box.
            box->hide();
        }, reinterpret_cast<void*>(static_cast<std::intptr_t>(answer)));
        buttons_.push_back(button);
        return button;
    }

    void move_focus(Fl_Button* focused) {
        if (buttons_.size() < 2) return;
        const auto it = std::find(buttons_.begin(), buttons_.end(), focused);
        // Focus that is on no button counts as the first, so the move lands on the second. With
        // two buttons, Tab and every arrow toggle between them.
        const std::size_t at = it == buttons_.end() ? 0 : static_cast<std::size_t>(it - buttons_.begin());
        buttons_[(at + 1) % buttons_.size()]->take_focus();
    }

    // Esc answers OK where OK is the only answer; a Yes/No box has no
    // cancel answer and stays.
    void escape() {
        if (request_.buttons != Buttons::Ok) return;
        answer_ = Answer::Ok;
        answered_ = true;
        hide();
    }

    // The close box answers OK; a Yes/No box has no close answer.
    void close_box() {
        // An Escape that reaches the window callback is ignored; handle() sends Escape to
        // escape().
        if (Fl::event() == FL_SHORTCUT && Fl::event_key() == FL_Escape) return;
        if (request_.buttons != Buttons::Ok) return;
        answer_ = Answer::Ok;
        answered_ = true;
        hide();
    }

    MessageRequest request_;
    std::vector<Fl_Button*> buttons_;
    Fl_Button* default_button_ = nullptr;
    Answer answer_ = Answer::Ok;
    bool answered_ = false;
};

}  // namespace

// Erase-remove drops every entry for this box.
void OpenBoxes::remove(Fl_Window* box) { boxes_.erase(std::remove(boxes_.begin(), boxes_.end(), box), boxes_.end()); }

void OpenBoxes::close_all() {
    // A hidden box ends its run_message_box loop, which then removes it from this list.
    for (Fl_Window* box : boxes_) box->hide();
}

Answer run_message_box(const MessageRequest& request, OpenBoxes& open, const std::function<bool()>& stop) {
    // Used when the box ends unanswered: No for Yes/No, OK otherwise.
    const Answer fallback = request.buttons == Buttons::YesNo ? Answer::No : Answer::Ok;
    // Checked before the display opens, so a stop already due shows no window.
    if (stop()) return fallback;
    open_display();
    MessageWindow box(request);
    box.show();
    set_frame_buttons(box, FrameButtons{request.buttons == Buttons::Ok, false, false});
    box.default_button()->take_focus();
    // The box lives on this stack frame, so it is removed again before the function returns.
    open.add(&box);
    while (box.shown() && !stop()) Fl::wait();
    open.remove(&box);
    if (box.shown()) box.hide();
    // Flushing makes the hidden window disappear before the caller goes on.
    Fl::flush();
    return box.answered() ? box.answer() : fallback;
}

}  // namespace tk::fltk
