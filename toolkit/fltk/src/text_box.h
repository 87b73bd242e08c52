#pragma once
// A text box: the model's text shown in a text display, handed to the
// display only when the box is drawn where it can be seen.
// routed.h first: the toolkit's names must come before X11's macros, which
// the text display's headers bring in.
#include "routed.h"

#include <FL/Fl_Text_Buffer.H>
#include <FL/Fl_Text_Display.H>

#include <memory>
#include <string>

namespace tk::fltk {

// The buffer is a base listed first, so that it is made before the display
// and outlives it: the display's destructor still reaches its buffer.
struct OwnedTextBuffer {
    std::unique_ptr<Fl_Text_Buffer> owned_buffer = std::make_unique<Fl_Text_Buffer>();
};

class TextBox : private OwnedTextBuffer, public Routed<Fl_Text_Display, true> {
public:
    // `text` is the model's, and must outlive the box.
    TextBox(int x, int y, int w, int h, const std::string& text);

    // The model's text changed: shown from the next draw on.
    void text_changed();

protected:
    void draw() override;

private:
    bool outside_window() const;

    const std::string& text_;
    bool stale_ = true;
};

}  // namespace tk::fltk
