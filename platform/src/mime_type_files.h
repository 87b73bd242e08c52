#pragma once
// The shared-mime-info type files (<folder>/mime/<media>/<subtype>.xml),
// read whole into one buffer that is reused from file to file.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace plat {

class MimeTypeFiles {
public:
    // `data_folders` in lookup order (see mime_data_folders()).
    explicit MimeTypeFiles(const std::vector<std::string>& data_folders);

    // The text of the file of `type` in the first folder that has a
    // readable one; valid until the next call. Nothing when none has.
    std::optional<std::string_view> read(std::string_view type);

private:
    bool read_whole(const std::string& path);

    std::vector<std::string> mime_folders_;  // "<folder>/mime/"
    std::string path_;
    std::string buffer_;
    std::size_t length_ = 0;
};

}  // namespace plat
