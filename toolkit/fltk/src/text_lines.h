#pragma once
// Breaking a text into the lines a label or message box shows.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace tk::fltk {

// CR LF, a lone CR and a lone LF each end a line.
std::vector<std::string> split_lines(std::string_view text);

// The same text with each of those line ends as one LF, the line end a text
// display breaks at; made in one pass, without a copy per line.
std::string with_line_feeds(std::string_view text);

// Greedy word wrap of one line at `width`: breaks after blanks; a word that
// does not fit on a line of its own is broken between characters. Blanks
// at a break are dropped; leading blanks of the line are kept.
using Measure = std::function<double(std::string_view)>;
std::vector<std::string> wrap_line(std::string_view line, double width, const Measure& measure);

// split_lines, then wrap_line on each.
std::vector<std::string> wrap_text(std::string_view text, double width, const Measure& measure);

}  // namespace tk::fltk
