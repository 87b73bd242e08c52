/*
 * Gives each control kind a view that owns a freshly made FLTK widget and keeps it in step with
 * the model. make_view picks the view class. Each subclass's update applies the properties it
 * owns, then chains to ControlView::update, which handles enabled, visible and geometry and
 * repaints the old and new area. Widget callbacks carry the view as user data and pass user
 * actions to the model through act, which runs them with the control's form inside the context's
 * act. The views then show what the model kept.
 */
#include "widgets.h"

#include <FL/Fl.H>
#include <FL/Fl_Button.H>

#include <cmath>
#include <string>

#include "drive_choice.h"
#include "fonts.h"
#include "image_widget.h"
#include "label_widget.h"
#include "list_widgets.h"
#include "routed.h"
#include "runtime/path_space.h"
#include "text_box.h"
#include "toolkit/form.h"

namespace tk::fltk {

// Each edge is rounded on its own and the size is the difference. At 15 twips a pixel, left 100
// width 100 gives x 7 (6.67) and right 13 (13.33), so w 6. A neighbour at left 200 then starts at
// 13, flush. A negative width clamps to 0.
PixelRect to_pixels(double left, double top, double width, double height) {
    auto px = [](double twips) { return static_cast<int>(std::lround(twips / kTwipsPerPixel)); };
    PixelRect r;
    r.x = px(left);
    r.y = px(top);
    r.w = std::max(0, px(left + width) - r.x);
    r.h = std::max(0, px(top + height) - r.y);
    return r;
}

Fl_Color to_fl_color(const Color& color) { return fl_rgb_color(color.r, color.g, color.b); }

bool lies_behind(Kind kind) { return kind == Kind::Label || kind == Kind::Image; }

// The old rectangle is read before place() may move the widget, so the repaint below also clears
// where it was.
void ControlView::update(Property what) {
    Fl_Widget* w = widget();
    const int x = w->x(), y = w->y(), width = w->w(), height = w->h();
    switch (what) {
        case Property::Enabled:
            // Enabled and Visible return early when the widget already matches, so nothing is
            // repainted.
            if ((w->active() != 0) == control_.enabled()) return;
            if (control_.enabled())
                w->activate();
            else
                w->deactivate();
            break;
        case Property::Visible:
            if ((w->visible() != 0) == control_.visible()) return;
            if (control_.visible())
                w->show();
            else
                w->hide();
            break;
        case Property::Geometry: place(); break;
        // Subclasses have already applied these two before chaining here; only the repaint is
        // left.
        case Property::Caption:
        case Property::Picture: break;
        default: return;  // rows, highlight, folder: the control repaints them itself
    }
    // What lay under the control before, and what shows through it now
    // (a transparent label's picture).
    repaint_area(x, y, width, height);
    repaint_own_area();
}

void ControlView::repaint_area(int x, int y, int w, int h) const {
    // A widget not yet in a window has nothing to damage. FL_DAMAGE_ALL over the area makes the
    // window redraw its background and every child there.
    if (Fl_Window* window = widget()->window()) window->damage(FL_DAMAGE_ALL, x, y, w, h);
}

void ControlView::repaint_own_area() const {
    const Fl_Widget* w = widget();
    repaint_area(w->x(), w->y(), w->w(), w->h());
}

void ControlView::repaint() { repaint_own_area(); }

// By default, rows are shown by redoing the whole Items update.
void ControlView::row_added(int) { update(Property::Items); }
void ControlView::row_changed(int) { update(Property::Items); }

void ControlView::update_all() {
    // Geometry comes first, so the repaints made for later properties cover the placed area.
    for (Property p : {Property::Geometry, Property::Caption, Property::Picture, Property::TabStops, Property::Items,
                       Property::Path, Property::Selection, Property::Enabled, Property::Visible})
        update(p);
}

void ControlView::place() {
    const PixelRect r = to_pixels(control_.left(), control_.top(), control_.width(), control_.height());
    widget()->resize(r.x, r.y, r.w, r.h);
}

void ControlView::act(const std::function<void(Form&)>& action) {
    // The form is looked up before the action runs, and the action receives it through the
    // context's act wrapper.
    Form& form = control_.form();
    context_.act([&] { action(form); });
}

namespace {

// FLTK reads '@' in a label as a symbol; "@@" shows one '@'.
std::string literal_label(const std::string& caption) {
    // For example, "a@b" becomes "a@@b".
    std::string out;
    for (char c : caption) {
        out.push_back(c);
        if (c == '@') out.push_back('@');
    }
    return out;
}

// Buttons, labels and images: a click runs the control's Click handler.
class ClickableView : public ControlView {
public:
    using ControlView::ControlView;

protected:
    // The view is the callback's user data, so it must outlive the widget's callbacks.
    void send_clicks_from(Fl_Widget& widget) { widget.callback(&ClickableView::clicked, this); }

private:
    static void clicked(Fl_Widget*, void* self) {
        auto* view = static_cast<ClickableView*>(self);
        view->act([view](Form& form) { form.user_click(view->control().name()); });
    }
};

class ButtonView : public ClickableView {
public:
    // The widget starts at 0,0 and 1x1. Its real place comes from a Geometry update. The back
    // colour is set as the selection colour too, so a pressed button keeps it.
    ButtonView(Control& c, ViewContext& ctx) : ClickableView(c, ctx), button_(new Routed<Fl_Button>(0, 0, 1, 1)) {
        const FltkFont font = to_fltk_font(c.font());
        button_->labelfont(font.face);
        button_->labelsize(font.size);
        if (c.spec().back) {
            button_->color(to_fl_color(*c.spec().back));
            button_->selection_color(to_fl_color(*c.spec().back));
        }
        if (c.spec().fore) button_->labelcolor(to_fl_color(*c.spec().fore));
        send_clicks_from(*button_);
    }
    Fl_Widget* widget() const override { return button_; }
    void update(Property what) override {
        // copy_label keeps FLTK's own copy, so the temporary from literal_label may go.
        if (what == Property::Caption) button_->copy_label(literal_label(control_.caption()).c_str());
        ControlView::update(what);
    }

private:
    Fl_Button* button_;
};

class LabelView : public ClickableView {
public:
    LabelView(Control& c, ViewContext& ctx) : ClickableView(c, ctx), label_(new LabelWidget(0, 0, 1, 1)) {
        const auto& spec = c.spec();
        label_->font(to_fltk_font(c.font()));
        if (spec.back) label_->back(to_fl_color(*spec.back));
        if (spec.fore) label_->fore(to_fl_color(*spec.fore));
        label_->transparent(spec.transparent);
        label_->bordered(spec.border);
        label_->alignment(spec.align);
        label_->wraps(!spec.autosize);
        send_clicks_from(*label_);
    }
    Fl_Widget* widget() const override { return label_; }
    void update(Property what) override {
        if (what == Property::Caption) {
            repaint_own_area();  // where the old text was, before the label sizes itself anew
            label_->text(control_.caption());
            // An autosized label takes a new size for the new text.
            if (control_.spec().autosize) place();
        }
        ControlView::update(what);
    }

protected:
    // The control's rectangle is applied first. An autosized label then keeps that position but
    // takes the size its text needs.
    void place() override {
        ControlView::place();
        if (!control_.spec().autosize) return;
        int w = 0, h = 0;
        label_->fitting_size(w, h);
        label_->size(w, h);
    }

private:
    LabelWidget* label_;
};

class ImageView : public ClickableView {
public:
    ImageView(Control& c, ViewContext& ctx) : ClickableView(c, ctx), image_(new ImageWidget(0, 0, 1, 1)) {
        send_clicks_from(*image_);
    }
    Fl_Widget* widget() const override { return image_; }
    void update(Property what) override {
        if (what == Property::Picture) {
            const auto& picture = control_.picture();
            // With no picture the widget gets null. Otherwise it gets the cache's image for it and
            // the spec's stretch flag.
            image_->picture(picture ? &context_.pictures.get(*picture) : nullptr, control_.spec().stretch);
        }
        ControlView::update(what);
    }

private:
    ImageWidget* image_;
};

void style_list(RowList& list, const Control& c) {
    list.font(to_fltk_font(c.font()));
    if (c.spec().back) list.color(to_fl_color(*c.spec().back));
    if (c.spec().fore) list.textcolor(to_fl_color(*c.spec().fore));
}

// List boxes and file lists: rows of text, a click highlights one.
class RowListView : public ControlView {
public:
    RowListView(Control& c, ViewContext& ctx) : ControlView(c, ctx), list_(new RowList(0, 0, 1, 1)) {
        style_list(*list_, c);
        list_->callback([](Fl_Widget*, void* self) {
            auto* view = static_cast<RowListView*>(self);
            const int line = view->list_->value();
            if (line <= 0) return;
            view->act([&](Form& form) { form.user_select(view->control().name(), line - 1); });
            view->list_->highlight(view->control().list_index());
        }, this);
    }
    Fl_Widget* widget() const override { return list_; }
    void update(Property what) override {
        switch (what) {
            case Property::TabStops: list_->tab_stops(control_.tab_stops()); break;
            case Property::Items:
            case Property::Path:
                list_->rows(control_.items());
                list_->highlight(control_.list_index());
                break;
            case Property::Selection: list_->highlight(control_.list_index()); break;
            default: break;
        }
        ControlView::update(what);
    }
    // The highlight is on an item and moves with it, as the model's does.
    void row_added(int row) override { list_->insert_row(row, control_.items()[static_cast<std::size_t>(row)]); }
    void row_changed(int row) override { list_->set_row(row, control_.items()[static_cast<std::size_t>(row)]); }
    // Each row marked itself for repainting when it changed, and nothing
    // behind the list shows through it: the flush that follows a refresh
    // draws just those rows.
    void repaint() override {}

private:
    RowList* list_;
};

class TextView : public ControlView {
public:
    // The box keeps a reference to the control's text. WRAP_AT_BOUNDS with 0 wraps at the widget's
    // width, and scrollbar width 0 is used when the spec has no vscroll.
    TextView(Control& c, ViewContext& ctx) : ControlView(c, ctx), text_(new TextBox(0, 0, 1, 1, c.text())) {
        const FltkFont font = to_fltk_font(c.font());
        text_->textfont(font.face);
        text_->textsize(font.size);
        text_->box(FL_DOWN_BOX);
        text_->color(c.spec().back ? to_fl_color(*c.spec().back) : FL_WHITE);
        if (c.spec().fore) text_->textcolor(to_fl_color(*c.spec().fore));
        if (c.spec().multiline) text_->wrap_mode(Fl_Text_Display::WRAP_AT_BOUNDS, 0);
        if (!c.spec().vscroll) text_->scrollbar_width(0);
        text_->scrollbar_align(FL_ALIGN_RIGHT);
    }
    Fl_Widget* widget() const override { return text_; }
    void update(Property what) override {
        // The box only marks its text stale; the copy happens at its next draw.
        if (what == Property::Caption) text_->text_changed();
        ControlView::update(what);
    }

private:
    TextBox* text_;
};

class DriveView : public ControlView {
public:
    DriveView(Control& c, ViewContext& ctx) : ControlView(c, ctx), choice_(new DriveChoice(0, 0, 1, 1)) {
        const FltkFont font = to_fltk_font(c.font());
        choice_->textfont(font.face);
        choice_->textsize(font.size);
        choice_->down_box(FL_BORDER_BOX);
        choice_->color(c.spec().back ? to_fl_color(*c.spec().back) : FL_WHITE);
        if (c.spec().fore) choice_->textcolor(to_fl_color(*c.spec().fore));
        // drives_ and the menu entries are appended in the same order, so a menu index is also an
        // index into drives_. Each letter becomes "X:" form, e.g. C gives "C:".
        for (char letter : c.form().runtime().paths.drives()) {
            drives_.push_back(std::string(1, letter) + ":");
            choice_->add(drives_.back().c_str(), 0, nullptr);
        }
        choice_->callback([](Fl_Widget*, void* self) {
            auto* view = static_cast<DriveView*>(self);
            const int index = view->choice_->value();
            // value() is -1 with nothing chosen; out-of-range indexes are ignored.
            if (index < 0 || index >= static_cast<int>(view->drives_.size())) return;
            // The name is copied before the action runs.
            const std::string drive = view->drives_[index];
            view->act([&](Form& form) { form.user_choose_drive(view->control().name(), drive); });
            // Unless the action ended the form, the choice is set back to the model's drive, which
            // may not be the one picked.
            if (!view->control().form().ended()) view->update(Property::Path);
        }, this);
    }
    Fl_Widget* widget() const override { return choice_; }
    void update(Property what) override {
        if (what == Property::Path) {
            // When no entry equals the control's drive, the choice is left as it was.
            for (std::size_t i = 0; i < drives_.size(); ++i)
                if (drives_[i] == control_.drive()) choice_->value(static_cast<int>(i));
        }
        ControlView::update(what);
    }

private:
    DriveChoice* choice_;
    std::vector<std::string> drives_;
};

// Folder lists: the folders from the root down to the opened one, then its
// subfolders one level deeper. A click highlights, a double-click opens.
class FolderView : public ControlView {
public:
    FolderView(Control& c, ViewContext& ctx) : ControlView(c, ctx), list_(new FolderRows(0, 0, 1, 1)) {
        style_list(*list_, c);
        list_->callback([](Fl_Widget*, void* self) { static_cast<FolderView*>(self)->clicked(); }, this);
    }
    Fl_Widget* widget() const override { return list_; }
    void update(Property what) override {
        switch (what) {
            case Property::Items:
            case Property::Path: show_rows(); break;
            case Property::Selection: highlight(); break;
            default: break;
        }
        ControlView::update(what);
    }

private:
    int ancestor_count() const { return static_cast<int>(control_.ancestors().size()); }

    // With ancestors {"C:\", "C:\a", "C:\a\b"}, rows are "C:\", "a" and "b" at depths 0, 1 and 2,
    // marked true, then each subfolder at depth 3. The root row keeps its whole path.
    void show_rows() {
        std::vector<FolderRows::Row> rows;
        const auto& ancestors = control_.ancestors();
        for (std::size_t i = 0; i < ancestors.size(); ++i) {
            const std::string& path = ancestors[i];
            const auto slash = path.find_last_of('\\');
            const std::string name = i == 0 || slash == std::string::npos ? path : path.substr(slash + 1);
            rows.push_back({name, static_cast<int>(i), true});
        }
        for (const auto& item : control_.items()) rows.push_back({item, ancestor_count(), false});
        list_->rows(rows);
        highlight();
    }

    // Rows: the folders from the root down (list index -ancestors .. -1),
    // then the subfolders (0 and up).
    void highlight() { list_->highlight(ancestor_count() + control_.list_index()); }

    // Rows are 0-based after the -1. With 3 ancestors, row 1 is list index -2 and row 3 is
    // subfolder 0. A double-click acts on release, and the click count is reset so a further click
    // is not taken as another double.
    void clicked() {
        const int row = list_->value() - 1;
        if (row < 0) return;
        const std::string name = control_.name();
        const int index = row - ancestor_count();
        if (Fl::event_clicks() > 0 && Fl::event() == FL_RELEASE) {
            Fl::event_clicks(0);
            const std::string folder = control_.folder_at(index);
            act([&](Form& form) { form.user_open_folder(name, folder); });
        } else {
            act([&](Form& form) { form.user_select(name, index); });
        }
    }

    FolderRows* list_;
};

}  // namespace

// A timer has no widget, so it gets no view. The final return covers kind values outside the
// switch.
std::unique_ptr<ControlView> make_view(Control& control, ViewContext& context) {
    switch (control.kind()) {
        case Kind::Button: return std::make_unique<ButtonView>(control, context);
        case Kind::Label: return std::make_unique<LabelView>(control, context);
        case Kind::Image: return std::make_unique<ImageView>(control, context);
        case Kind::ListBox:
        case Kind::FileList: return std::make_unique<RowListView>(control, context);
        case Kind::TextBox: return std::make_unique<TextView>(control, context);
        case Kind::DriveList: return std::make_unique<DriveView>(control, context);
        case Kind::FolderList: return std::make_unique<FolderView>(control, context);
        case Kind::Timer: return nullptr;
    }
    return nullptr;
}

}  // namespace tk::fltk
