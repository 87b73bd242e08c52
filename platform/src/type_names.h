#pragma once
// Descriptions of MIME types, as GIO gives them but read much faster: the
// comment for the user's language from the type's own shared-mime-info
// file, and GIO's answer only where that file says nothing (no file, no
// comment, or more than a plain scan reads). Each type is looked up once.
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "mime_type_files.h"

namespace plat {

class TypeNames {
public:
    // `data_folders` in lookup order; `languages` most wanted first.
    TypeNames(const std::vector<std::string>& data_folders, std::vector<std::string> languages);

    // The description of `content_type`; nothing when it has none.
    const std::optional<std::string>& of(const std::string& content_type);

private:
    std::optional<std::string> look_up(const std::string& content_type);

    MimeTypeFiles files_;
    std::vector<std::string> languages_;
    std::unordered_map<std::string, std::optional<std::string>> known_;
};

}  // namespace plat
