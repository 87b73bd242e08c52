#pragma once
// What a key press means to the form model. The model, not FLTK, decides
// focus and what keys do.
#include <string_view>

#include "toolkit/types.h"

namespace tk::fltk {

struct KeyAction {
    enum class Type { Ignore, Tab, AccessKey, Character, Navigate };
    Type type = Type::Ignore;
    NavKey nav = NavKey::Down;  // Navigate
    bool backwards = false;  // Tab with Shift
    char letter = 0;         // AccessKey: lowercase
    int code = 0;            // Character: the character code (0..255)
};

// `key`: FLTK's key symbol; `state`: its modifier state; `text`: the
// UTF-8 text the key produced.
KeyAction translate_key(int key, int state, std::string_view text);

// Keys a focused text box scrolls with itself.
bool is_navigation_key(int key);

}  // namespace tk::fltk
