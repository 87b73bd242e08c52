#pragma once
// Splitting a command line the way the Windows C run-time does for argv.
#include <string>
#include <string_view>
#include <vector>

namespace rt {

// The program name: the first token, where a quote toggles quoting and
// backslashes are literal (as the platform's process start reads it).
// `rest` receives what follows the name and the blanks after it.
std::string split_program_name(std::string_view command_line, std::string_view* rest);

// The argument words of `args` by the C run-time rules: blanks and tabs
// separate outside quotes; 2n backslashes before a quote give n backslashes
// and the quote toggles quoting; 2n+1 give n and a literal quote; "" inside
// quotes gives a literal quote; backslashes elsewhere are literal; an
// unterminated quote runs to the end.
std::vector<std::string> split_arguments(std::string_view args);

// Both at once: element 0 is the program name.
std::vector<std::string> split_command_line(std::string_view command_line);

}  // namespace rt
