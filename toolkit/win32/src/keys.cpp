#include "keys.h"

namespace tk::win32 {

namespace {

std::optional<NavKey> nav_key_of(WPARAM key) {
    switch (key) {
        case VK_UP: return NavKey::Up;
        case VK_DOWN: return NavKey::Down;
        case VK_HOME: return NavKey::Home;
        case VK_END: return NavKey::End;
        case VK_PRIOR: return NavKey::PageUp;
        case VK_NEXT: return NavKey::PageDown;
        default: return std::nullopt;
    }
}

KeyAction of(KeyAction::Type type) {
    KeyAction action;
    action.type = type;
    return action;
}

KeyAction key_down(WPARAM key, KeyTarget target, bool shift) {
    if (key == VK_TAB) {
        KeyAction action = of(KeyAction::Type::Tab);
        action.backwards = shift;
        return action;
    }
    // A drive list opens with F4 (and Alt+Down, a system key).
    if (target == KeyTarget::DriveListClosed && key == VK_F4) return of(KeyAction::Type::Native);
    if (const auto nav = nav_key_of(key)) {
        if (target == KeyTarget::TextBox) return of(KeyAction::Type::Native);
        KeyAction action = of(KeyAction::Type::Navigate);
        action.nav = *nav;
        return action;
    }
    if (target == KeyTarget::TextBox) return of(KeyAction::Type::Native);
    // Characters follow as WM_CHAR; the controls themselves never see the
    // key (a button would click a second time on Space).
    return of(KeyAction::Type::Swallow);
}

KeyAction system_key_down(WPARAM key, KeyTarget target) {
    if (key == VK_F4) return of(KeyAction::Type::Native);  // Alt+F4: the close box
    if (key == VK_DOWN && target == KeyTarget::DriveListClosed) return of(KeyAction::Type::Native);
    if ((key >= 'A' && key <= 'Z') || (key >= '0' && key <= '9')) {
        KeyAction action = of(KeyAction::Type::AccessKey);
        action.letter = static_cast<char>(key >= 'A' && key <= 'Z' ? key - 'A' + 'a' : key);
        return action;
    }
    return of(KeyAction::Type::Native);
}

}  // namespace

KeyAction translate_key(const MSG& message, KeyTarget target, bool shift) {
    // An open drive list keeps every key until it closes.
    if (target == KeyTarget::DriveListOpen) return of(KeyAction::Type::Native);
    switch (message.message) {
        case WM_KEYDOWN: return key_down(message.wParam, target, shift);
        case WM_KEYUP: return of(target == KeyTarget::TextBox ? KeyAction::Type::Native : KeyAction::Type::Swallow);
        case WM_SYSKEYDOWN: return system_key_down(message.wParam, target);
        case WM_SYSCHAR: return of(KeyAction::Type::Swallow);  // no beep for an access key
        case WM_CHAR: {
            if (message.wParam == '\t') return of(KeyAction::Type::Swallow);
            KeyAction action = of(KeyAction::Type::Character);
            action.code = static_cast<int>(message.wParam & 0xFF);
            return action;
        }
        default: return of(KeyAction::Type::None);
    }
}

}  // namespace tk::win32
