/*
 * Browsers that draw each row themselves, with tabs expanded to tab stops measured against the
 * list font. Rows set before the window is shown are queued along with their highlight, and the
 * first draw() applies them. FolderRows keeps a Row for each line, holding its depth and open
 * flag, and uses it for indent and a folder picture.
 */
#include "list_widgets.h"

#include <FL/Fl.H>
#include <FL/Fl_Window.H>
#include <FL/fl_draw.H>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "folder_row_layout.h"

namespace tk::fltk {

namespace {
using folder_row::kIconGap;
using folder_row::kIconWidth;
using folder_row::kIndentPerLevel;
using folder_row::kTextPadding;
constexpr int kFolderRowHeight = 16;
}  // namespace

RowList::RowList(int x, int y, int w, int h) : Routed<Fl_Hold_Browser>(x, y, w, h) {
    box(FL_DOWN_BOX);
    color(FL_WHITE);
    has_scrollbar(VERTICAL);
    // The scrollbars take no visible focus; keys go through Routed to the window.
    scrollbar.clear_visible_focus();
    hscrollbar.clear_visible_focus();
}

void RowList::font(FltkFont font) {
    textfont(font.face);
    textsize(font.size);
    // The stops depend on the font's average character width, so a new font drops them and the
    // next stops() call measures them again.
    stops_.reset();
}

void RowList::tab_stops(const std::vector<int>& dialog_units) {
    dialog_units_ = dialog_units;
    stops_.reset();
    redraw();
}

const TabStops& RowList::stops() const {
    // Measures with whatever fl_font is current; item_width and item_draw set the list font before
    // any call reaches here.
    if (!stops_) stops_ = TabStops(dialog_units_, average_char_width(fl_width(kLatinLetters)));
    return *stops_;
}

void RowList::rows(const std::vector<std::string>& rows) {
    // A list outside any window, or in a hidden one, queues the rows and clears any queued
    // highlight.
    if (window() == nullptr || !window()->shown()) {
        pending_rows_ = rows;
        pending_highlight_ = -1;
        return;
    }
    pending_rows_.reset();
    apply_rows(rows);
}

void RowList::insert_row(int index, const std::string& text) {
    if (pending_rows_) {
        pending_rows_->insert(pending_rows_->begin() + index, text);
        // Example: the queued highlight is on 3 and a row is inserted at 2, so the highlight
        // becomes 4.
        if (pending_highlight_ >= index) ++pending_highlight_;  // the highlight stays on its row
        return;
    }
    // FLTK browser lines count from 1, so 0-based indexes are shifted by one.
    insert(index + 1, text.c_str());
}

void RowList::set_row(int index, const std::string& text) {
    if (pending_rows_) {
        (*pending_rows_)[static_cast<std::size_t>(index)] = text;
        return;
    }
    this->text(index + 1, text.c_str());
}

void RowList::highlight(int index) {
    if (pending_rows_) {
        pending_highlight_ = index;
        return;
    }
    apply_highlight(index);
}

void RowList::draw() {
    if (pending_rows_) {
        // Rows go in before the highlight, because apply_highlight checks the index against
        // size().
        apply_rows(*pending_rows_);
        pending_rows_.reset();
        apply_highlight(pending_highlight_);
    }
    Routed<Fl_Hold_Browser>::draw();
}

void RowList::apply_rows(const std::vector<std::string>& rows) {
    // The scroll position survives a refill when the old top line still exists in the new rows.
    const int top = topline();
    clear();
    for (const auto& row : rows) add(row.c_str());
    if (top > 0 && top <= size()) topline(top);
}

void RowList::apply_highlight(int index) {
    if (index >= 0 && index < size()) {
        select(index + 1);
        // A row highlighted by a key or by code scrolls just into view.
        if (!displayed(index + 1)) {
            // A row above the view becomes the top line and a row below it becomes the bottom
            // line, so the view scrolls as little as it can.
            if (index + 1 < topline())
                topline(index + 1);
            else
                bottomline(index + 1);
        }
    } else {
        // Any index out of range, such as -1, clears the selection.
        deselect();
    }
}

int RowList::rows_shown() const {
    // Returns 0 when the list is empty or its window is not yet shown. Otherwise it divides the
    // inner height by the first row's height.
    if (size() == 0 || (window() != nullptr && !window()->shown())) return 0;
    const int row = item_height(item_first());
    return row > 0 ? (h() - Fl::box_dh(box())) / row : 0;
}

int RowList::text_height() const {
    fl_font(textfont(), textsize());
    return fl_height();
}

// One pixel of spacing beyond the font's line height.
int RowList::item_height(void*) const { return text_height() + 1; }

int RowList::text_offset(void*) const { return kTextPadding; }

void RowList::draw_row_decoration(void*, int, int, int) const {}

// Segments between tabs are measured in doubles, and each tab jumps to the next stop after the
// width so far. With draw false it only measures. Example: for "ab\tc", with "ab" 14 pixels wide
// and stops every 64, "c" starts at 64 and the result is 64 plus the width of "c".
double RowList::draw_expanded(const char* text, int x, int baseline, bool draw) const {
    double at = 0;
    const char* p = text;
    while (true) {
        const char* tab = std::strchr(p, '\t');
        const int n = tab ? static_cast<int>(tab - p) : static_cast<int>(std::strlen(p));
        if (draw && n > 0) fl_draw(p, n, x + static_cast<int>(std::lround(at)), baseline);
        at += fl_width(p, n);
        if (!tab) break;
        at = stops().next(at);
        p = tab + 1;
    }
    return at;
}

int RowList::item_width(void* item) const {
    fl_font(textfont(), textsize());
    const char* text = item_text(item);
    return text_offset(item) + static_cast<int>(std::ceil(draw_expanded(text ? text : "", 0, 0, false))) +
           kTextPadding;
}

void RowList::item_draw(void* item, int x, int y, int w, int h) const {
    // The decoration is painted first so the text lies over it.
    draw_row_decoration(item, x, y, h);
    fl_font(textfont(), textsize());
    Fl_Color ink = textcolor();
    // Selected rows get ink that contrasts with the selection colour, and an inactive list dims
    // it.
    if (item_selected(item)) ink = fl_contrast(ink, selection_color());
    if (!active_r()) ink = fl_inactive(ink);
    fl_color(ink);
    const char* text = item_text(item);
    // Centres the font's line in the row. Example: row 16, height 13, descent 3 gives a baseline
    // at y + 1 + 13 - 3 = y + 11.
    const int baseline = y + (h - fl_height()) / 2 + fl_height() - fl_descent();
    fl_push_clip(x, y, w, h);
    draw_expanded(text ? text : "", x + text_offset(item), baseline, true);
    fl_pop_clip();
}

FolderRows::FolderRows(int x, int y, int w, int h) : RowList(x, y, w, h) {}

void FolderRows::rows(const std::vector<Row>& rows) {
    // rows_ is indexed in the same order as the browser lines, so row_of(item) finds an item's
    // Row.
    rows_ = rows;
    std::vector<std::string> texts;
    for (const auto& r : rows) texts.push_back(r.text);
    RowList::rows(texts);
}

// At least 16 pixels, so the 11-pixel-high folder picture fits.
int FolderRows::item_height(void*) const { return std::max(text_height() + 1, kFolderRowHeight); }

int FolderRows::text_offset(void* item) const {
    const int row = row_of(item);
    // A row with no matching Row gets depth 0.
    const int depth = row >= 0 && row < static_cast<int>(rows_.size()) ? rows_[row].depth : 0;
    return kTextPadding + depth * kIndentPerLevel + kIconWidth + kIconGap;
}

void FolderRows::draw_row_decoration(void* item, int x, int y, int h) const {
    const int row = row_of(item);
    if (row < 0 || row >= static_cast<int>(rows_.size())) return;
    const Row& r = rows_[row];
    // The picture starts after the padding and one indent per level, and is centred vertically in
    // an 11-pixel band.
    const int left = x + kTextPadding + r.depth * kIndentPerLevel;
    const int top = y + (h - 11) / 2;
    const Fl_Color outline = fl_rgb_color(128, 96, 0);
    const Fl_Color body = fl_rgb_color(255, 214, 90);
    // Tab and back of the folder.
    fl_color(body);
    fl_rectf(left + 1, top + 1, 5, 2);
    fl_rectf(left + 1, top + 3, 12, 8);
    fl_color(outline);
    fl_loop(left, top + 2, left + 1, top, left + 6, top, left + 7, top + 2);
    fl_rect(left, top + 2, 14, 9);
    if (r.open) {
        // The opened front leaf, tilted.
        fl_color(fl_rgb_color(255, 236, 160));
        fl_polygon(left + 3, top + 5, left + 15, top + 5, left + 12, top + 10, left + 1, top + 10);
        fl_color(outline);
        fl_loop(left + 3, top + 5, left + 15, top + 5, left + 12, top + 10, left + 1, top + 10);
    }
}

}  // namespace tk::fltk
