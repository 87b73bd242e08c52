#pragma once
// Lists drawn row by row without FLTK's '@' formatting: tab characters
// expand to the list's tab stops; folder rows carry an indent and a folder
// picture.
#include <optional>
#include <string>
#include <vector>

#include <FL/Fl_Hold_Browser.H>

#include "fonts.h"
#include "list_tabs.h"
#include "routed.h"

namespace tk::fltk {

class RowList : public Routed<Fl_Hold_Browser> {
public:
    RowList(int x, int y, int w, int h);

    void font(FltkFont font);
    // Stops in dialog units; measured against the font when first drawn,
    // so that setting them opens no font before the window is shown.
    void tab_stops(const std::vector<int>& dialog_units);
    // Before the window is shown the rows wait for the first draw: adding
    // a row measures it, and measuring would load the fonts before the
    // window appears.
    void rows(const std::vector<std::string>& rows);
    // One row (0-based) added before `index`, or its text replaced; the
    // list repaints that row alone.
    void insert_row(int index, const std::string& text);
    void set_row(int index, const std::string& text);
    // 0-based; -1 highlights nothing.
    void highlight(int index);
    // Whole rows the list shows at once; 0 before it is shown.
    int rows_shown() const;

protected:
    void draw() override;
    int item_height(void* item) const override;
    int item_width(void* item) const override;
    void item_draw(void* item, int x, int y, int w, int h) const override;
    // Room left of the text of a row. By item, not by row number: finding
    // an item's number walks the list.
    virtual int text_offset(void* item) const;
    virtual void draw_row_decoration(void* item, int x, int y, int h) const;
    int row_of(void* item) const { return lineno(item) - 1; }
    int text_height() const;

private:
    // Draws `text` from `x` with tabs expanded; returns its width.
    double draw_expanded(const char* text, int x, int baseline, bool draw) const;
    const TabStops& stops() const;  // the current font must be set
    void apply_rows(const std::vector<std::string>& rows);
    void apply_highlight(int index);
    std::optional<std::vector<std::string>> pending_rows_;
    int pending_highlight_ = -1;
    std::vector<int> dialog_units_;
    mutable std::optional<TabStops> stops_;  // measured when first needed
};

class FolderRows : public RowList {
public:
    FolderRows(int x, int y, int w, int h);
    struct Row {
        std::string text;
        int depth = 0;
        bool open = false;
    };
    void rows(const std::vector<Row>& rows);

protected:
    int item_height(void* item) const override;
    int text_offset(void* item) const override;
    void draw_row_decoration(void* item, int x, int y, int h) const override;

private:
    std::vector<Row> rows_;
};

}  // namespace tk::fltk
