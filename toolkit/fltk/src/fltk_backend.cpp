#include "toolkit/fltk_backend.h"

#include <FL/Fl.H>

#include <cmath>
#include <exception>
#include <thread>
#include <vector>

#include "first_paint.h"
#include "fltk_options.h"
#include "form_window.h"
#include "list_widgets.h"
#include "message_box.h"
#include "picture_images.h"
#include "timers.h"
#include "toolkit/form.h"
#include "toolkit/pending_error.h"
#include "widgets.h"
#include "window_hints.h"

namespace tk {

using namespace fltk;

struct FltkBackend::Impl {
    Impl()
        : context{pictures, [this](const std::function<void()>& action) { act(action); }},
          timers([this](Control& timer) {
              act([&] { timer.form().timer_tick(timer.name()); });
          }) {}

    // Runs a user action; anything that escapes the model's own dispatcher
    // is raised again by the loop that is waiting, never inside FLTK.
    void act(const std::function<void()>& action) { pending.run(action); }

    ControlView* view_of(const Control* control) const {
        for (const auto& v : views)
            if (&v->control() == control) return v.get();
        return nullptr;
    }

    bool window_shown() const { return window && window->shown(); }

    // The window's client area on the screen: the model keeps the outer
    // window's top left; the frame adds its border left and its border and
    // title bar above.
    void client_origin(const Form& f, int& x, int& y) const {
        const Size frame = f.frame();
        const double border = frame.width / 2;
        x = static_cast<int>(std::lround((f.left() + border) / kTwipsPerPixel));
        y = static_cast<int>(std::lround((f.top() + frame.height - border) / kTwipsPerPixel));
    }

    // FLTK's focus follows the model's.
    void sync_focus() {
        if (!window_shown() || form == nullptr) return;
        ControlView* view = view_of(form->focus());
        if (view != nullptr && view->widget()->take_focus()) return;
        Fl::focus(window.get());
    }

    void key(const KeyAction& action) {
        if (form == nullptr) return;
        Form& f = *form;
        act([&] {
            switch (action.type) {
                case KeyAction::Type::Tab: f.user_tab(action.backwards); break;
                case KeyAction::Type::AccessKey: f.user_access_key(action.letter); break;
                case KeyAction::Type::Character: f.user_key(action.code); break;
                case KeyAction::Type::Navigate: f.user_nav_key(action.nav); break;
                case KeyAction::Type::Ignore: break;
            }
        });
    }

    void focused_by_press(Fl_Widget* widget) {
        if (form == nullptr) return;
        for (const auto& v : views) {
            if (!v->widget()->contains(widget)) continue;
            const std::string name = v->control().name();
            act([&] { form->user_focus(name); });
            return;
        }
    }

    void build_window(Form& f) {
        const FormSpec& spec = f.spec();
        const PixelRect client = to_pixels(0, 0, spec.width, spec.height);
        int x = 0, y = 0;
        client_origin(f, x, y);
        window = std::make_unique<FormWindow>(
            x, y, client.w, client.h, [this](const KeyAction& a) { key(a); }, [this] { sync_focus(); },
            [this](Fl_Widget* widget) { focused_by_press(widget); });
        window->copy_label(f.caption().c_str());
        window->back(spec.back ? to_fl_color(*spec.back) : FL_BACKGROUND_COLOR);
        if (spec.picture) window->picture(&pictures.get(*spec.picture));
        set_program_icon(*window);
        if (spec.border == BorderStyle::None || (!spec.control_box && spec.caption.empty())) window->border(0);
        window->callback(
            [](Fl_Widget*, void* data) {
                auto* self = static_cast<Impl*>(data);
                // Esc closes nothing; the close box tells the model.
                if (Fl::event() == FL_SHORTCUT && Fl::event_key() == FL_Escape) return;
                if (self->form) self->act([&] { self->form->user_close(); });
            },
            this);

        // Back to front: labels and images, the last row first; then the
        // other controls, also the last row first.
        window->begin();
        const auto& controls = f.controls();
        for (bool behind : {true, false}) {
            for (auto it = controls.rbegin(); it != controls.rend(); ++it) {
                Control& c = **it;
                if (lies_behind(c.kind()) != behind) continue;
                if (auto view = make_view(c, context)) views.push_back(std::move(view));
            }
        }
        window->end();
        window->resizable(nullptr);
        window->size_range(client.w, client.h, client.w, client.h);
        for (auto& v : views) v->update_all();
    }

    Form* form = nullptr;
    PictureCache pictures;
    ViewContext context;
    TimerSchedule timers;
    OpenBoxes boxes;
    PendingError pending;
    std::vector<std::unique_ptr<ControlView>> views;
    std::unique_ptr<FormWindow> window;  // destroyed first: its widgets belong to the views' controls

    // Hands the display (and the pictures) over to this thread before FLTK
    // is used here.
    void await_display() {
        if (display_connector.joinable()) display_connector.join();
    }
    std::thread display_connector;
};

FltkBackend::FltkBackend() : impl_(std::make_unique<Impl>()) { keep_options_in_code(); }

FltkBackend::~FltkBackend() { impl_->await_display(); }

void FltkBackend::connect_display_in_background() {
    if (impl_->display_connector.joinable() || display_open()) return;
    // Only that thread touches FLTK until await_display() joins it.
    impl_->display_connector = std::thread(try_open_display);
}

void FltkBackend::prepare_window_in_background(const Form& form) {
    Impl& m = *impl_;
    if (m.display_connector.joinable() || display_open()) return;
    // Until await_display() joins the connector, it alone (after the
    // decoder) touches the picture cache and it alone touches FLTK.
    auto paint = std::make_shared<const FirstPaint>(first_paint_of(form));
    // The font configuration is read and the pictures decoded meanwhile;
    // the fonts themselves and sending the pictures need the display.
    auto configuration = std::make_shared<std::thread>(load_font_configuration);
    auto decoder = std::make_shared<std::thread>([&m, paint] { decode_pictures(*paint, m.pictures); });
    m.display_connector = std::thread([&m, paint, configuration, decoder] {
        try_open_display();
        learn_frame_hints();
        configuration->join();
        if (display_open()) load_fonts(*paint);
        decoder->join();
        if (display_open()) send_pictures(*paint, m.pictures);
    });
}

void FltkBackend::show(Form& form) {
    Impl& m = *impl_;
    m.form = &form;
    m.await_display();
    if (form.ended()) return;
    open_display();
    if (!m.window) m.build_window(form);
    m.window->show();
    const FormSpec& spec = form.spec();
    set_frame_buttons(*m.window, FrameButtons{spec.control_box, spec.min_button, spec.max_button, m.window->border() != 0});
    pointer_changed(form);
    m.sync_focus();
    Fl::flush();
}

void FltkBackend::run(Form& form) {
    Impl& m = *impl_;
    while (!form.ended() && m.window_shown()) {
        Fl::wait();
        m.pending.raise();
    }
}

Answer FltkBackend::message_box(Form& form, const std::string& text, Buttons buttons, const std::string& title) {
    Impl& m = *impl_;
    m.await_display();
    const Answer answer =
        run_message_box(MessageRequest{text, title, buttons}, m.boxes, [&] { return form.ended() || static_cast<bool>(m.pending); });
    m.sync_focus();
    m.pending.raise();
    return answer;
}

void FltkBackend::error_box(Form&, const std::string& title, const std::string& text) {
    Impl& m = *impl_;
    m.await_display();
    // The program ends once the box is closed: nothing ticks meanwhile.
    m.timers.stop_all();
    run_message_box(MessageRequest{text, title, Buttons::Ok}, m.boxes, [] { return false; });
}

void FltkBackend::control_changed(Control& control, Property what) {
    if (ControlView* view = impl_->view_of(&control)) view->update(what);
}

void FltkBackend::row_added(Control& list, int row) {
    if (ControlView* view = impl_->view_of(&list)) view->row_added(row);
}

void FltkBackend::row_changed(Control& list, int row) {
    if (ControlView* view = impl_->view_of(&list)) view->row_changed(row);
}

void FltkBackend::form_changed(Form& form, Property what) {
    Impl& m = *impl_;
    if (!m.window) return;
    switch (what) {
        case Property::Caption: m.window->copy_label(form.caption().c_str()); break;
        case Property::Geometry: {
            int x = 0, y = 0;
            m.client_origin(form, x, y);
            m.window->position(x, y);
            break;
        }
        default: m.window->redraw(); break;
    }
}

void FltkBackend::timer_changed(Control& timer) {
    impl_->await_display();
    impl_->timers.restart(timer);
}

void FltkBackend::pointer_changed(Form& form) {
    Impl& m = *impl_;
    if (!m.window_shown()) return;
    m.window->cursor(form.mouse_pointer() == Pointer::Hourglass ? FL_CURSOR_WAIT : FL_CURSOR_DEFAULT);
    Fl::flush();
}

void FltkBackend::focus_changed(Form&) { impl_->sync_focus(); }

void FltkBackend::repaint(Form&) {
    Impl& m = *impl_;
    if (!m.window_shown()) return;
    m.window->redraw();
    Fl::flush();
}

void FltkBackend::repaint(Control& control) {
    Impl& m = *impl_;
    if (!m.window_shown()) return;
    // The control alone: the cost of a list's refresh does not grow with
    // the window or the other controls.
    if (ControlView* view = m.view_of(&control)) view->repaint();
    Fl::flush();
}

void FltkBackend::ended(Form&) {
    Impl& m = *impl_;
    m.await_display();
    m.timers.stop_all();
    m.boxes.close_all();
    if (m.window) m.window->hide();
    Fl::flush();
}

int FltkBackend::list_rows_shown(const Control& list) {
    const ControlView* view = impl_->view_of(&list);
    const auto* rows = view != nullptr ? dynamic_cast<const RowList*>(view->widget()) : nullptr;
    const int shown = rows != nullptr ? rows->rows_shown() : 0;
    return shown > 0 ? shown : Backend::list_rows_shown(list);
}

Size FltkBackend::screen_twips() {
    impl_->await_display();
    open_display();
    return {static_cast<double>(Fl::w()) * kTwipsPerPixel, static_cast<double>(Fl::h()) * kTwipsPerPixel};
}

}  // namespace tk
