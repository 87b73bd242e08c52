#include "fltk_options.h"

#include <FL/Fl.H>

namespace tk::fltk {

namespace {

// FLTK reads its options from preference files on first use, and setting
// one reads them first too; the table itself is private. An explicit
// instantiation may name private members, which hands us their addresses.
template <typename Tag, typename Tag::type Member>
struct Expose {
    friend typename Tag::type address_of(Tag) { return Member; }
};

struct OptionsRead {
    using type = unsigned char*;
    friend type address_of(OptionsRead);
};
struct Options {
    using type = unsigned char (*)[Fl::OPTION_LAST];
    friend type address_of(Options);
};

template struct Expose<OptionsRead, &Fl::options_read_>;
template struct Expose<Options, &Fl::options_>;

}  // namespace

void keep_options_in_code() {
    unsigned char* read = address_of(OptionsRead{});
    if (*read) return;
    unsigned char* options = *address_of(Options{});
    // FLTK's own defaults, which no preference file may change here.
    options[Fl::OPTION_ARROW_FOCUS] = 0;
    options[Fl::OPTION_VISIBLE_FOCUS] = 1;
    options[Fl::OPTION_DND_TEXT] = 1;
    options[Fl::OPTION_SHOW_TOOLTIPS] = 1;
    options[Fl::OPTION_FNFC_USES_GTK] = 1;
    *read = 1;
}

}  // namespace tk::fltk
