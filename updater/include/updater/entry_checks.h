#pragma once
// The checks the size comparison makes on one manifest entry.
#include <cstdint>
#include <string_view>

namespace updater {

// Whether a manifest name, appended to the program folder, names a file in
// that folder or below it. The name comes from the network and becomes a
// local path, so anything that could reach elsewhere is refused: an empty
// name, a leading '\' or '/', a colon (a drive or stream), ".." steps that
// climb above the folder (or end on the folder itself), and NUL or control
// characters, which no file name of ours holds.
bool stays_in_program_folder(std::string_view entryname);

// Whether `entrysize` gives exactly `length`. Only plain decimal digits,
// optionally surrounded by blanks, count as a number; an empty size, a
// sign, a fraction, digit grouping or letters are not a number and so never
// match, which makes the file be fetched. Digits beyond any file length
// never match either.
bool size_matches(std::string_view entrysize, std::int64_t length);

}  // namespace updater
