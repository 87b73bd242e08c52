#pragma once
// What GIO knows about file types: the type of a file name, its
// description, its default program, and the user's languages.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace plat {

// The content type GIO guesses for files named `file_name` (from the name
// alone); nothing when the type is unknown.
std::optional<std::string> content_type_for_name(const std::string& file_name);

// GIO's description of `content_type`; nothing when it has none.
std::optional<std::string> gio_type_description(const std::string& content_type);

// The native path of the program that opens files named `file_name` by
// default: the default application's executable, found on PATH. Nothing
// when the type is unknown, there is no default application, or its
// executable is not on PATH.
std::optional<std::string> default_program_for_name(const std::string& file_name);

// The same for the application of a desktop entry's text: its executable
// as its Exec line names it, found on PATH. Nothing when the text is no
// application's entry or its executable is not on PATH.
std::optional<std::string> program_in_desktop_entry(std::string_view entry);

// The user's languages, most wanted first, ending in "C"
// (g_get_language_names()).
std::vector<std::string> language_names();

}  // namespace plat
