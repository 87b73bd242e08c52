#pragma once
// A temporary folder for one test, removed with everything in it at the end.
#include <filesystem>
#include <string>
#include <string_view>

namespace plat::test {

class TempTree {
public:
    TempTree();
    ~TempTree();
    TempTree(const TempTree&) = delete;
    TempTree& operator=(const TempTree&) = delete;

    const std::string& root() const { return root_; }
    // `relative` under the root, as a native path.
    std::string path(std::string_view relative) const;
    // Writes `content` to `relative`, making its folders; returns the path.
    std::string write(std::string_view relative, std::string_view content) const;
    // A shell script that does nothing, executable by its owner.
    std::string write_program(std::string_view relative) const;
    std::string make_folder(std::string_view relative) const;

private:
    std::string root_;
};

}  // namespace plat::test
