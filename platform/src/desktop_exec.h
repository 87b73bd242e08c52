#pragma once
// The program a desktop entry's Exec line starts.
#include <optional>
#include <string>
#include <string_view>

namespace plat {

// Argument 0 of an Exec value, as the key file gives it (its string
// escapes, such as "\\" for a backslash, already undone): arguments are
// separated by blanks; within double quotes a blank is part of the
// argument and a backslash makes the next '"', '`', '$' or '\' literal;
// "%%" is a percent sign. Nothing for a value without an argument or with
// an unclosed quote.
std::optional<std::string> exec_program(std::string_view exec);

}  // namespace plat
