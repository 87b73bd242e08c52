#pragma once
// What the copy tests write before a COPY and check after it.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "copier_run.h"

namespace copier_test {

using Names = std::vector<std::string>;
using Files = std::map<std::string, std::string>;  // name -> bytes

inline const std::string kFailure = "Unable to copy files";

inline void write_all(CopierRun& run, const std::string& folder, const Files& files) {
    run.make_folder(folder);
    for (const auto& [name, bytes] : files) run.write(folder + "\\" + name, bytes);
}

// The plain files of a folder with their bytes (hidden ones too).
inline Files contents(CopierRun& run, const std::string& folder) {
    Files files;
    for (const auto& name : run.entries(folder)) {
        const std::string path = folder + "\\" + name;
        if (std::filesystem::is_regular_file(run.native(path))) files[name] = run.read(path);
    }
    return files;
}

inline void expect_failure_ended(CopierRun& run) {
    ASSERT_EQ(run.ui.boxes.size(), 1u);
    EXPECT_EQ(run.ui.boxes[0].text, kFailure);
    EXPECT_EQ(run.ui.boxes[0].title, kFailure);
    EXPECT_EQ(run.ui.boxes[0].buttons, tk::Buttons::Ok);
    EXPECT_FALSE(run.ui.boxes[0].error);
    EXPECT_TRUE(run.form().ended());
}

}  // namespace copier_test
