#pragma once
// What GIO knows about file types: their descriptions and default programs.
#include <optional>
#include <string>

namespace plat {

// The description of the type of files named `file_name` (guessed from the
// name alone); nothing when the type is unknown.
std::optional<std::string> type_description_for_name(const std::string& file_name);

// The native path of the program that opens files named `file_name` by
// default: the default application's executable, found on PATH. Nothing
// when the type is unknown, there is no default application, or its
// executable is not on PATH.
std::optional<std::string> default_program_for_name(const std::string& file_name);

}  // namespace plat
