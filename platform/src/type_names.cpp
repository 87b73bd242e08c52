#include "type_names.h"

#include "gio_shell.h"
#include "mime_comment.h"

namespace plat {

TypeNames::TypeNames(const std::vector<std::string>& data_folders, std::vector<std::string> languages)
    : files_(data_folders), languages_(std::move(languages)) {}

const std::optional<std::string>& TypeNames::of(const std::string& content_type) {
    auto found = known_.find(content_type);
    if (found == known_.end()) found = known_.emplace(content_type, look_up(content_type)).first;
    return found->second;
}

// An alias has no type file of its own, so it goes to GIO, which resolves
// it first.
std::optional<std::string> TypeNames::look_up(const std::string& content_type) {
    if (const auto xml = files_.read(content_type)) {
        if (auto comment = comment_in_type_file(*xml, languages_)) return comment;
    }
    return gio_type_description(content_type);
}

}  // namespace plat
