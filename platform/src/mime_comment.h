#pragma once
// The description of a MIME type from its shared-mime-info type file
// (<mime-type> with one <comment> per language), read by a plain scan: the
// files are small and written by update-mime-database, so no XML parser is
// needed for them.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace plat {

// The <comment> for the first of `languages` (most wanted first, as
// g_get_language_names() lists them) that has one; a comment without
// xml:lang is the one for "C". Of several for the same language the first
// counts, and empty comments are not there. Nothing when no language has a
// comment, or when the text holds something a plain scan does not read
// (CDATA, markup inside a comment, an unknown entity, a NUL or bytes that
// are not UTF-8): the caller then asks
// a full parser.
std::optional<std::string> comment_in_type_file(std::string_view xml, const std::vector<std::string>& languages);

// XML character data with its entities replaced: the five named ones and
// numeric references (&#N; &#xN;) to characters XML allows, as UTF-8.
// Nothing for any other entity or a malformed one.
std::optional<std::string> decode_xml_text(std::string_view text);

}  // namespace plat
