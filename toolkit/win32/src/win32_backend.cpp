/*
 * Implements the Win32 window backend. Impl owns the form window, one View per model control, the
 * fonts, pictures, brushes and timers, and an offscreen scene of what lies behind the controls.
 * Model changes arrive through the public methods, which update the native windows. Native
 * messages come back through FormWindowEvents and route_key and become the model's user calls
 * inside act; errors that escape are raised after dispatch by run or message_box.
 * prepare_window_in_background may start decoding pictures before show builds the windows; show
 * waits for it, run pumps messages until the form ends, and ended tears everything down.
 */
#include "toolkit/win32_backend.h"

#include <functional>
#include <map>
#include <thread>
#include <vector>

#include "bitmaps.h"
#include "button_drawing.h"
#include "colors.h"
#include "control_windows.h"
#include "folder_row_drawing.h"
#include "fonts.h"
#include "form_window.h"
#include "keys.h"
#include "list_rows.h"
#include "message_boxes.h"
#include "win32/platform_message_box.h"
#include "scale.h"
#include "scene.h"
#include "timers.h"
#include "toolkit/form.h"
#include "toolkit/pending_error.h"
#include "window_pictures.h"

namespace tk {

using namespace win32;

namespace {

// A control's notification that it got the keyboard focus (a mouse press).
bool is_focus_notification(Kind kind, int code) {
    // Example: a Button's BN_SETFOCUS or a DriveList's CBN_SETFOCUS counts as a focus
    // notification, while a Label or an Image never gives one.
    switch (kind) {
        case Kind::Button: return code == BN_SETFOCUS;
        case Kind::ListBox:
        case Kind::FileList:
        case Kind::FolderList: return code == LBN_SETFOCUS;
        case Kind::DriveList: return code == CBN_SETFOCUS;
        case Kind::TextBox: return code == EN_SETFOCUS;
        default: return false;
    }
}

}  // namespace

// Receives the form window's messages and holds all of the backend's native state. Its form
// pointer stays null until show.
struct Win32Backend::Impl : FormWindowEvents {
    // fonts is built from scale, which is declared before it and so constructed first. Each timer
    // tick runs the form's timer_tick, by the timer's name, through act.
    Impl() : fonts(scale), timers([this](Control& timer) { act([&] { timer.form().timer_tick(timer.name()); }); }) {}

    ~Impl() override {
        // The decoding thread uses this object, so it is joined before anything is torn down. A
        // std::thread that is still joinable when destroyed would also end the program.
        await_pictures();
        destroy_window();
        for (auto& [color, brush] : brushes) DeleteObject(brush);
    }

    // Runs a user action; anything that escapes the model's own dispatcher
    // is raised again by the loop that is waiting, never inside the
    // platform's message handling.
    void act(const std::function<void()>& action) { pending.run(action); }

    // --- the window and its controls

    struct View {
        Control* control = nullptr;
        // Null until the control lies in the client area and its window has been made.
        HWND window = nullptr;
    };

    // A view's index is its control's place in the form's table, and its window's id is
    // kFirstControlId plus that index.
    int index_of(const Control* control) const {
        for (std::size_t i = 0; i < views.size(); ++i)
            if (views[i].control == control) return static_cast<int>(i);
        return -1;
    }
    View* view_of(const Control* control) {
        const int i = index_of(control);
        return i < 0 ? nullptr : &views[static_cast<std::size_t>(i)];
    }
    View* view_of_window(HWND handle) {
        for (auto& v : views)
            if (v.window != nullptr && v.window == handle) return &v;
        return nullptr;
    }
    // This reverses the id given in ensure_control_window; ids outside the views give null.
    View* view_of_id(int id) {
        const int i = id - kFirstControlId;
        return i >= 0 && i < static_cast<int>(views.size()) ? &views[static_cast<std::size_t>(i)] : nullptr;
    }

    RECT rect_of(const Control& c) {
        // Labels are measured with the scene's memory context, which exists before any window
        // does.
        return c.kind() == Kind::Label ? label_rect(scene_dc(), c, scale, fonts) : control_rect(c, scale);
    }

    // A control gets its window once it lies in the client area: the ones
    // placed outside it are never seen and cost nothing.
    void ensure_control_window(std::size_t i) {
        View& v = views[i];
        // Nothing is made before the form window exists, nothing is made twice, and nothing is
        // made for a control outside the client area.
        if (v.window != nullptr || window == nullptr || !v.control->inside_client_area()) return;
        v.window = create_control_window(window, *v.control, kFirstControlId + static_cast<int>(i), rect_of(*v.control),
                                         fonts);
        if (v.window == nullptr) return;
        // Labels and images lie behind the other controls.
        if (lies_behind(v.control->kind())) SetWindowPos(v.window, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
        present_contents(v);
    }

    void present_contents(View& v) {
        const Control& c = *v.control;
        switch (c.kind()) {
            case Kind::ListBox:
            case Kind::FileList:
            case Kind::FolderList:
                // List boxes get their tab stops before their rows; file and folder lists have
                // none set here.
                if (c.kind() == Kind::ListBox) show_tab_stops(v.window, c);
                show_all_rows(v.window, c);
                break;
            case Kind::DriveList: show_drives(v.window, c); break;
            default: break;
        }
    }

    void build_window(Form& f) {
        window = create_form_window(f.spec(), f.left(), f.top(), scale, *this);
        views.clear();
        // One view per control, in table order, so each index matches its control's id.
        for (const auto& c : f.controls()) views.push_back(View{c.get(), nullptr});
        // Front to back in the table: each new window goes behind the ones
        // made before it.
        for (std::size_t i = 0; i < views.size(); ++i) ensure_control_window(i);
    }

    void destroy_window() {
        if (window != nullptr) DestroyWindow(window);
        window = nullptr;
        // Destroying the form window destroys its control windows too, so their handles only need
        // clearing.
        for (auto& v : views) v.window = nullptr;
        if (scene.dc) {
            // The old bitmap is selected back in before the context and the bitmap are deleted.
            // Resetting scene also marks it invalid.
            SelectObject(scene.dc, scene.old);
            DeleteDC(scene.dc);
            DeleteObject(scene.bitmap);
            scene = {};
        }
    }

    // The model's focus, shown: the focused control's window, else the
    // form's own.
    void sync_focus() {
        if (window == nullptr || form == nullptr) return;
        View* v = view_of(form->focus());
        // When the focused control has no window, the form window takes the keyboard focus.
        SetFocus(v != nullptr && v->window != nullptr ? v->window : window);
    }

    // --- what lies behind the controls, painted once per change

    struct Scene {
        HDC dc = nullptr;
        HBITMAP bitmap = nullptr;
        HGDIOBJ old = nullptr;
        // False until the scene is painted and again after each change, so it is painted at most
        // once per change.
        bool valid = false;
    };

    HDC scene_dc() {
        if (scene.dc == nullptr) {
            HDC screen = GetDC(nullptr);
            scene.dc = CreateCompatibleDC(screen);
            ReleaseDC(nullptr, screen);
        }
        return scene.dc;
    }

    void ensure_scene() {
        if (scene.valid || form == nullptr) return;
        HDC dc = scene_dc();
        if (scene.bitmap == nullptr) {
            HDC screen = GetDC(nullptr);
            // The bitmap is made once, at the form's client size in pixels; after that the scene
            // is only repainted into it when marked invalid.
            scene.bitmap = CreateCompatibleBitmap(screen, scale.pixels(form->spec().width), scale.pixels(form->spec().height));
            ReleaseDC(nullptr, screen);
            scene.old = SelectObject(dc, scene.bitmap);
        }
        paint_scene(dc, *form, SceneTools{scale, fonts, pictures});
        scene.valid = true;
    }

    void scene_changed(const RECT& area) {
        scene.valid = false;
        // RDW_ALLCHILDREN repaints the label and image windows too, since they copy the scene.
        if (window != nullptr) RedrawWindow(window, &area, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN);
    }

    void scene_changed() {
        scene.valid = false;
        if (window != nullptr) RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN);
    }

    RECT window_rect_in_client(HWND control) const {
        RECT area;
        GetWindowRect(control, &area);
        // Both corners are mapped from screen coordinates to the form's client area, where the
        // scene's pixels lie.
        MapWindowPoints(nullptr, window, reinterpret_cast<POINT*>(&area), 2);
        return area;
    }

    // --- FormWindowEvents

    void on_paint(HDC dc, const RECT& area) override {
        ensure_scene();
        // Only the area to paint is copied, from the same place in the scene.
        BitBlt(dc, area.left, area.top, area.right - area.left, area.bottom - area.top, scene.dc, area.left, area.top,
               SRCCOPY);
    }

    void on_draw_item(const DRAWITEMSTRUCT& item) override {
        View* v = view_of_window(item.hwndItem);
        if (v == nullptr) return;
        if (lies_behind(v->control->kind())) {
            ensure_scene();
            const RECT at = window_rect_in_client(item.hwndItem);
            // A label or image window's origin sits at its place in the client area, so the whole
            // window is copied from that spot in the scene.
            BitBlt(item.hDC, 0, 0, at.right - at.left, at.bottom - at.top, scene.dc, at.left, at.top, SRCCOPY);
        } else if (v->control->kind() == Kind::FolderList) {
            draw_folder_row(item, *v->control, back_color(*v->control));
        } else if (draws_own_button(*v->control)) {
            draw_button(item, *v->control, fonts.get(v->control->font()));
        }
    }

    COLORREF back_color(const Control& c) const {
        // A control without a back colour uses the platform's window colour.
        return c.spec().back ? to_colorref(*c.spec().back) : GetSysColor(COLOR_WINDOW);
    }

    // There is one brush per colour, kept until the backend is destroyed, because the brush
    // returned for control colouring must outlive the message.
    HBRUSH brush(COLORREF color) {
        auto& slot = brushes[color];
        if (slot == nullptr) slot = CreateSolidBrush(color);
        return slot;
    }

    HBRUSH on_control_color(HWND control, HDC dc) override {
        View* v = view_of_window(control);
        if (v == nullptr) return nullptr;
        const ControlSpec& spec = v->control->spec();
        // Returning null lets the form procedure fall back to the platform's colours.
        if (!spec.back && !spec.fore) return nullptr;
        if (spec.fore) SetTextColor(dc, to_colorref(*spec.fore));
        const COLORREF back = back_color(*v->control);
        SetBkColor(dc, back);
        return brush(back);
    }

    void on_command(int id, int code) override {
        View* v = view_of_id(id);
        if (v == nullptr || form == nullptr) return;
        Control& c = *v->control;
        Form& f = *form;
        const std::string name = c.name();
        if (is_focus_notification(c.kind(), code)) {
            // Focus set by sync_focus notifies as well. When the model already has that control
            // focused, nothing is sent back.
            if (f.focus() != &c) act([&] { f.user_focus(name); });
            return;
        }
        switch (c.kind()) {
            case Kind::Button:
            case Kind::Label:
            case Kind::Image:
                if (code == BN_CLICKED) act([&] { f.user_click(name); });  // STN_CLICKED too
                break;
            case Kind::ListBox:
            case Kind::FileList:
            case Kind::FolderList: list_command(*v, code); break;
            case Kind::DriveList:
                if (code == CBN_SELENDOK) drive_chosen(*v);
                break;
            default: break;
        }
    }

    void list_command(View& v, int code) {
        Control& c = *v.control;
        const std::string name = c.name();
        // The highlighted row is the one acted on; with no highlighted row, nothing happens.
        const int row = static_cast<int>(SendMessageA(v.window, LB_GETCURSEL, 0, 0));
        if (row < 0) return;
        // Example: in a folder list with 3 ancestor rows, row 4 is index 1 and row 1 is index -2.
        const int index = row - rows_above_items(c);
        if (code == LBN_DBLCLK && c.kind() == Kind::FolderList) {
            const std::string folder = c.folder_at(index);
            act([&] { form->user_open_folder(name, folder); });
        } else if (code == LBN_SELCHANGE) {
            act([&] { form->user_select(name, index); });
        } else {
            return;
        }
        // The model may keep another highlight (or have ended).
        if (v.window != nullptr && !form->ended()) show_highlight(v.window, c);
    }

    void drive_chosen(View& v) {
        Control& c = *v.control;
        const int row = static_cast<int>(SendMessageA(v.window, CB_GETCURSEL, 0, 0));
        const auto names = drive_names(c);
        // A row outside the drive names is ignored.
        if (row < 0 || row >= static_cast<int>(names.size())) return;
        const std::string name = c.name();
        act([&] { form->user_choose_drive(name, names[static_cast<std::size_t>(row)]); });
        // The combo box shows the model's drive again, which may differ from the row chosen.
        if (v.window != nullptr && !form->ended()) show_chosen_drive(v.window, c);
    }

    void on_close() override {
        // The window is not destroyed here; the model's user_close decides what happens.
        if (form != nullptr) act([&] { form->user_close(); });
    }

    bool hourglass() const override { return form != nullptr && form->mouse_pointer() == Pointer::Hourglass; }

    // --- keys: the model's, but for what a text box or an open drive list keeps

    KeyTarget key_target() {
        View* v = view_of_window(GetFocus());
        if (v == nullptr) return KeyTarget::Other;
        switch (v->control->kind()) {
            case Kind::TextBox: return KeyTarget::TextBox;
            case Kind::DriveList:
                // An open drop-down keeps every key; a closed one keeps only the keys
                // translate_key leaves to it.
                return SendMessageA(v->window, CB_GETDROPPEDSTATE, 0, 0) ? KeyTarget::DriveListOpen
                                                                          : KeyTarget::DriveListClosed;
            default: return KeyTarget::Other;
        }
    }

    // True when the model took the message.
    bool route_key(MSG& message) {
        if (window == nullptr || form == nullptr) return false;
        // Only messages for the form window or a window inside it are routed; IsChild covers every
        // descendant.
        if (message.hwnd != window && !IsChild(window, message.hwnd)) return false;
        const KeyTarget target = key_target();
        // The high bit of GetKeyState means Shift is down now.
        const KeyAction action = translate_key(message, target, (GetKeyState(VK_SHIFT) & 0x8000) != 0);
        Form& f = *form;
        switch (action.type) {
            case KeyAction::Type::None:
            case KeyAction::Type::Native: return false;
            // For a key press, translating still posts the WM_CHAR, which comes back here as a
            // character. The control itself never sees the key.
            case KeyAction::Type::Swallow: TranslateMessage(&message); return true;
            case KeyAction::Type::Tab: act([&] { f.user_tab(action.backwards); }); return true;
            case KeyAction::Type::AccessKey: act([&] { f.user_access_key(action.letter); }); return true;
            case KeyAction::Type::Navigate: act([&] { f.user_nav_key(action.nav); }); return true;
            case KeyAction::Type::Character:
                act([&] { f.user_key(action.code); });
                // A text box's character goes both to the model and, by dispatch, to the box
                // itself.
                return target != KeyTarget::TextBox;
        }
        return false;
    }

    // --- pictures got ready while Load runs

    void await_pictures() {
        // Joining again is a no-op, since a joined thread is no longer joinable.
        if (picture_decoder.joinable()) picture_decoder.join();
    }

    Form* form = nullptr;
    Scale scale;
    Fonts fonts;
    PictureCache pictures;
    Timers timers;
    std::map<COLORREF, HBRUSH> brushes;
    PendingError pending;
    std::vector<View> views;
    Scene scene;
    HWND window = nullptr;
    // Decodes pictures while Load runs and is joined by await_pictures.
    std::thread picture_decoder;
};

Win32Backend::Win32Backend() : impl_(std::make_unique<Impl>()) {}

Win32Backend::~Win32Backend() = default;

void Win32Backend::prepare_window_in_background(const Form& form) {
    Impl& m = *impl_;
    // The thread starts at most once, and never after the window exists.
    if (m.picture_decoder.joinable() || m.window != nullptr) return;
    auto wanted = pictures_drawn(form, m.scale);
    // The thread captures the Impl by reference. await_pictures joins it before show, message
    // boxes, the end and destruction.
    m.picture_decoder = std::thread([&m, wanted = std::move(wanted)] {
        // COM is initialised for this thread and uninitialised only if that succeeded, since each
        // successful initialisation must be balanced.
        const HRESULT com = CoInitializeEx(nullptr, COINIT_MULTITHREADED);
        for (const auto& p : wanted) {
            if (p.stretched)
                m.pictures.stretched(p.picture, p.width, p.height);
            else
                m.pictures.decoded(p.picture);
        }
        if (SUCCEEDED(com)) CoUninitialize();
    });
}

void Win32Backend::show(Form& form) {
    Impl& m = *impl_;
    m.form = &form;
    // The form is recorded even when it has already ended, but then no window is made.
    if (form.ended()) return;
    // The windows are made while the pictures are still being decoded;
    // only the paint needs them.
    if (m.window == nullptr) m.build_window(form);
    m.await_pictures();
    ShowWindow(m.window, SW_SHOWNORMAL);
    m.sync_focus();
    // Paints at once rather than waiting for the message loop.
    UpdateWindow(m.window);
}

void Win32Backend::run(Form& form) {
    Impl& m = *impl_;
    MSG message;
    while (!form.ended() && m.window != nullptr && IsWindow(m.window)) {
        // Zero (WM_QUIT) or -1 (an error) also ends the loop.
        if (GetMessageA(&message, nullptr, 0, 0) <= 0) break;
        if (!m.route_key(message)) {
            TranslateMessage(&message);
            DispatchMessageA(&message);
        }
        // Errors that act kept during dispatch are raised here, outside the platform's message
        // handling.
        m.pending.raise();
    }
}

Answer Win32Backend::message_box(Form& form, const std::string& text, Buttons buttons, const std::string& title) {
    Impl& m = *impl_;
    m.await_pictures();
    // The box has an owner only while the form window is visible; otherwise it has none.
    const HWND owner = m.window != nullptr && IsWindowVisible(m.window) ? m.window : nullptr;
    const Answer answer = platform_message_box(owner, text, buttons, title);
    // If the form ended while the box was open, the answer is replaced: No for Yes/No boxes, Ok
    // for the others. Nothing else is touched.
    if (form.ended()) return buttons == Buttons::YesNo ? Answer::No : Answer::Ok;
    m.sync_focus();
    m.pending.raise();
    return answer;
}

void Win32Backend::error_box(Form&, const std::string& title, const std::string& text) {
    Impl& m = *impl_;
    // The program ends once the box is closed: nothing ticks meanwhile.
    m.timers.stop_all();
    const HWND owner = m.window != nullptr && IsWindowVisible(m.window) ? m.window : nullptr;
    platform_message_box(owner, text, Buttons::Ok, title);
}

void Win32Backend::control_changed(Control& control, Property what) {
    Impl& m = *impl_;
    const int i = m.index_of(&control);
    // Controls unknown to the views, and any change before the window exists, are ignored.
    if (i < 0 || m.window == nullptr) return;
    Impl::View& v = m.views[static_cast<std::size_t>(i)];
    if (v.window == nullptr) {
        // Only a move or resize can bring a control into the client area, so only then is its
        // window made.
        if (what == Property::Geometry) m.ensure_control_window(static_cast<std::size_t>(i));
        return;
    }
    const bool behind = lies_behind(control.kind());
    // The old position is kept so that a label or image leaving an area gets that area repainted
    // too.
    const RECT before = m.window_rect_in_client(v.window);
    switch (what) {
        case Property::Caption:
            // The text of labels and images is drawn in the scene, not by their windows.
            if (!behind) SetWindowTextA(v.window, control.caption().c_str());
            break;
        case Property::Enabled: EnableWindow(v.window, control.enabled()); break;
        case Property::Visible: ShowWindow(v.window, control.visible() ? SW_SHOWNA : SW_HIDE); break;
        case Property::Items:
        case Property::Path:
            if (control.kind() == Kind::DriveList)
                show_chosen_drive(v.window, control);
            else
                show_all_rows(v.window, control);
            break;
        case Property::TabStops: show_tab_stops(v.window, control); break;
        case Property::Selection: show_highlight(v.window, control); break;
        default: break;
    }
    // Autosized labels also change size with their caption.
    if (what == Property::Geometry || (behind && control.spec().autosize && what == Property::Caption)) {
        const RECT after = m.rect_of(control);
        // A drive list's window height includes its drop-down, eight times the control's height:
        // 21 pixels give 168.
        const int height = control.kind() == Kind::DriveList ? (after.bottom - after.top) * 8 : after.bottom - after.top;
        SetWindowPos(v.window, nullptr, after.left, after.top, after.right - after.left, height,
                     SWP_NOZORDER | SWP_NOACTIVATE);
    }
    if (behind) {
        RECT changed;
        const RECT after = m.window_rect_in_client(v.window);
        // The union of the old and new places is repainted, so a move leaves no stale copy behind.
        UnionRect(&changed, &before, &after);
        m.scene_changed(changed);
    }
}

void Win32Backend::row_added(Control& list, int row) {
    Impl::View* v = impl_->view_of(&list);
    // Rows added before the window exists arrive through show_all_rows when the window is made.
    if (v != nullptr && v->window != nullptr) insert_row(v->window, list, row);
}

void Win32Backend::row_changed(Control& list, int row) {
    Impl::View* v = impl_->view_of(&list);
    if (v != nullptr && v->window != nullptr) replace_row(v->window, list, row);
}

void Win32Backend::form_changed(Form& form, Property what) {
    Impl& m = *impl_;
    if (m.window == nullptr) return;
    switch (what) {
        case Property::Caption: SetWindowTextA(m.window, form.caption().c_str()); break;
        // Only the position changes; the size is kept.
        case Property::Geometry: place_form_window(m.window, form.left(), form.top(), m.scale); break;
        // The back colour, picture and any other form property repaint the whole scene.
        default: m.scene_changed(); break;
    }
}

void Win32Backend::timer_changed(Control& timer) { impl_->timers.restart(timer); }

void Win32Backend::pointer_changed(Form& form) {
    Impl& m = *impl_;
    if (m.window == nullptr) return;
    // Sets the cursor at once; WM_SETCURSOR keeps it in place while the mouse moves.
    SetCursor(LoadCursorA(nullptr, form.mouse_pointer() == Pointer::Hourglass ? IDC_WAIT : IDC_ARROW));
}

void Win32Backend::focus_changed(Form&) { impl_->sync_focus(); }

void Win32Backend::repaint(Form&) {
    Impl& m = *impl_;
    // RDW_UPDATENOW only paints what is already invalid, doing it now rather than at the next
    // message.
    if (m.window != nullptr) RedrawWindow(m.window, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
}

void Win32Backend::repaint(Control& control) {
    Impl& m = *impl_;
    Impl::View* v = m.view_of(&control);
    if (v == nullptr || v->window == nullptr) return;
    // The control alone, with what lies in front of it.
    const RECT area = m.window_rect_in_client(v->window);
    RedrawWindow(m.window, &area, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
}

void Win32Backend::ended(Form&) {
    Impl& m = *impl_;
    // The decoding thread, the timers and any open boxes are finished before the window is
    // destroyed.
    m.await_pictures();
    m.timers.stop_all();
    close_message_boxes();
    m.destroy_window();
    // Wakes the loop, which sees the end.
    PostThreadMessageA(GetCurrentThreadId(), WM_NULL, 0, 0);
}

Size Win32Backend::screen_twips() {
    const Scale& s = impl_->scale;
    // The screen's pixel size is converted at the same resolution as everything else.
    return {s.twips(GetSystemMetrics(SM_CXSCREEN)), s.twips(GetSystemMetrics(SM_CYSCREEN))};
}

int Win32Backend::list_rows_shown(const Control& list) {
    Impl::View* v = impl_->view_of(&list);
    if (v == nullptr || v->window == nullptr || list.kind() == Kind::DriveList) return Backend::list_rows_shown(list);
    RECT client;
    GetClientRect(v->window, &client);
    const auto row = SendMessageA(v->window, LB_GETITEMHEIGHT, 0, 0);
    // Example: a 130-pixel client area with 13-pixel rows shows 10. Drive lists, controls without
    // a window and a zero row height fall back to the base count.
    return row > 0 ? static_cast<int>((client.bottom - client.top) / row) : Backend::list_rows_shown(list);
}

void* Win32Backend::window_handle() const { return impl_->window; }

void* Win32Backend::control_handle(const Control& control) const {
    const int i = impl_->index_of(&control);
    // Null for an unknown control or for one that has no window yet.
    return i < 0 ? nullptr : impl_->views[static_cast<std::size_t>(i)].window;
}

}  // namespace tk
