/*
 * Extracts argument 0 of a desktop entry's Exec value in one pass, with a single flag for whether
 * a double quote is open, stopping at the first unquoted blank.
 */
#include "desktop_exec.h"

namespace plat {
namespace {

bool is_separator(char c) { return c == ' ' || c == '\t' || c == '\n'; }

bool escapable_in_quotes(char c) { return c == '"' || c == '`' || c == '$' || c == '\\'; }

}  // namespace

std::optional<std::string> exec_program(std::string_view exec) {
    std::size_t at = 0;
    while (at < exec.size() && is_separator(exec[at])) ++at;
    std::string argument;
    bool quoted = false;
    for (; at < exec.size(); ++at) {
        const char c = exec[at];
        // "%%" is tested before the quote state, so it gives one '%' both inside and outside
        // quotes; for example, "a%%b" gives "a%b".
        if (c == '%' && at + 1 < exec.size() && exec[at + 1] == '%') {
            argument += exec[++at];
        } else if (quoted) {
            if (c == '"') {
                quoted = false;
            } else if (c == '\\' && at + 1 < exec.size() && escapable_in_quotes(exec[at + 1])) {
                argument += exec[++at];
            } else {
                argument += c;
            }
        } else if (is_separator(c)) {
            break;
        } else if (c == '"') {
            quoted = true;
        } else {
            argument += c;
        }
    }
    // An empty result covers a value that is all blanks and a lone pair of quotes; a quote still
    // open at the end means the value was cut.
    if (quoted || argument.empty()) return std::nullopt;
    return argument;
}

}  // namespace plat
