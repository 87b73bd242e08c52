#pragma once
// Plain values of the window model: colours, fonts, pictures, geometry.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace tk {

// Twips: 1/1440 inch; 15 twips a pixel at 96 dots per inch.
inline constexpr int kTwipsPerPixel = 15;

struct Color {
    std::uint8_t r = 0, g = 0, b = 0;
    bool operator==(const Color&) const = default;
};

struct Font {
    std::string name = "MS Sans Serif";
    double size = 8.25;  // points
    bool bold = false;
    bool operator==(const Font&) const = default;
};

// An encoded picture (JPEG, PNG, GIF or BMP) and its size in pixels. The
// bytes are either the program's own (built in) or loaded from a file.
struct Picture {
    enum class Format { Jpeg, Png, Gif, Bmp };
    Format format = Format::Jpeg;
    const unsigned char* data = nullptr;
    std::size_t size = 0;
    int width = 0, height = 0;
    std::shared_ptr<const std::vector<unsigned char>> owned;  // keeps loaded bytes alive
    // For tests and messages: where it came from ("cloud", "icon", a path).
    std::string origin;
};

struct Size {
    double width = 0, height = 0;
};

enum class Kind { Button, Label, ListBox, TextBox, Image, Timer, DriveList, FolderList, FileList };

enum class Event { Load, Click, Change, KeyPress, Timer };

// Keys that move inside a list rather than type a character.
enum class NavKey { Up, Down, Home, End, PageUp, PageDown };

enum class Buttons { Ok, YesNo };  // YesNo has No as the default button
enum class Answer { Ok, Yes, No };

enum class Pointer { Default, Hourglass };

enum class BorderStyle { None, FixedSingle, Sizable, FixedDialog };

enum class Align { Left, Center, Right };

// What changed in a control, for backends that present it.
enum class Property { Caption, Enabled, Visible, Geometry, Picture, Items, Path, TabStops, Selection };

}  // namespace tk
