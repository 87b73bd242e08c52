/*
 * Turns FLTK key events into KeyActions in a fixed order of checks: Tab first, then Alt
 * combinations, then navigation keys, then characters. Anything unmatched stays Ignore.
 */
#include "keys.h"

#include <FL/Enumerations.H>

#include <optional>

namespace tk::fltk {

namespace {

// The first character of UTF-8 text, or -1 when it is not one.
int first_code_point(std::string_view text) {
    // A key with no text and no fixed code is ignored.
    if (text.empty()) return -1;
    const auto b0 = static_cast<unsigned char>(text[0]);
    if (b0 < 0x80) return b0;
    // Two-byte UTF-8 is decoded: bytes C3 A9 give (3 << 6) | 0x29 = 233.
    if ((b0 & 0xE0) == 0xC0 && text.size() >= 2) return ((b0 & 0x1F) << 6) | (static_cast<unsigned char>(text[1]) & 0x3F);
    // Longer sequences fail the 0..255 check in translate_key and so are ignored.
    return 0x10000;  // beyond what a character code holds
}

std::optional<NavKey> nav_key_of(int key) {
    switch (key) {
        case FL_Up: return NavKey::Up;
        case FL_Down: return NavKey::Down;
        case FL_Home: return NavKey::Home;
        case FL_End: return NavKey::End;
        case FL_Page_Up: return NavKey::PageUp;
        case FL_Page_Down: return NavKey::PageDown;
        default: return std::nullopt;
    }
}

}  // namespace

KeyAction translate_key(int key, int state, std::string_view text) {
    KeyAction action;
    if (key == FL_Tab) {
        action.type = KeyAction::Type::Tab;
        action.backwards = (state & FL_SHIFT) != 0;
        return action;
    }
    // Every Alt combination stops here; only lowercase letters and digits become access keys.
    // Alt+Down, for one, is ignored rather than treated as navigation.
    if ((state & FL_ALT) && !(state & (FL_CTRL | FL_META))) {
        if ((key >= 'a' && key <= 'z') || (key >= '0' && key <= '9')) {
            action.type = KeyAction::Type::AccessKey;
            action.letter = static_cast<char>(key);
        }
        return action;
    }
    if (const auto nav = nav_key_of(key)) {
        action.type = KeyAction::Type::Navigate;
        action.nav = *nav;
        return action;
    }
    int code = -1;
    switch (key) {
        // Escape, Enter and Backspace get fixed codes, whatever text they produced.
        case FL_Escape: code = 27; break;
        case FL_Enter:
        case FL_KP_Enter: code = 13; break;
        case FL_BackSpace: code = 8; break;
        default: code = first_code_point(text); break;
    }
    // A three-byte character such as the euro sign gives 0x10000 and is ignored.
    if (code >= 0 && code < 256) {
        action.type = KeyAction::Type::Character;
        action.code = code;
    }
    return action;
}

// Left and Right are included here but are not navigation keys for translate_key.
bool is_navigation_key(int key) {
    switch (key) {
        case FL_Up:
        case FL_Down:
        case FL_Left:
        case FL_Right:
        case FL_Home:
        case FL_End:
        case FL_Page_Up:
        case FL_Page_Down: return true;
        default: return false;
    }
}

}  // namespace tk::fltk
