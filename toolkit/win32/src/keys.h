#pragma once
// Which keys are the model's: a key message to one of the window's controls
// becomes a model action, or goes on to the control itself.
#include <windows.h>

#include <optional>

#include "toolkit/types.h"

namespace tk::win32 {

struct KeyAction {
    enum class Type { None, Tab, AccessKey, Character, Navigate, Native, Swallow };
    Type type = Type::None;
    bool backwards = false;  // Shift+Tab
    char letter = 0;         // access keys, lower case
    int code = 0;            // characters
    NavKey nav = NavKey::Up;
};

// What the focused control is, for the keys it keeps.
enum class KeyTarget { Other, TextBox, DriveListClosed, DriveListOpen };

// `shift`: whether Shift is down (Tab). Native: dispatch as usual.
KeyAction translate_key(const MSG& message, KeyTarget target, bool shift);

}  // namespace tk::win32
