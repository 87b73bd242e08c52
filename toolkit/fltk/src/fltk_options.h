#pragma once
// FLTK's global options, kept in code.

namespace tk::fltk {

// Sets FLTK's options to the toolkit's own values and marks them read, so
// that FLTK never reads or writes its preference files (in the user's
// profile, or the system's). Call before anything can ask for an option.
void keep_options_in_code();

}  // namespace tk::fltk
