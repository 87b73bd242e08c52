#pragma once
// Where a folder list's row puts its folder picture and its name, in pixels,
// the same in every backend: a folder is indented one step per level below
// the root, its picture first, then its name.
namespace tk::folder_row {

inline constexpr int kTextPadding = 2;
inline constexpr int kIndentPerLevel = 8;
inline constexpr int kIconWidth = 14;
inline constexpr int kIconGap = 3;

}  // namespace tk::folder_row
