#pragma once
// The installed copier on a drive of its own (drive c: is a temporary
// folder), started from its folder "c:\Hollowmere 2020".
#include <filesystem>
#include <string>

#include "e2e_test.h"

namespace e2e {

class CopierTest : public E2eTest {
protected:
    inline static const std::string kCopierName = "2020hwmcopy";

    void SetUp() override {
        E2eTest::SetUp();
        if (HasFatalFailure()) return;
        E2E_SKIP_UNLESS_INSTALLED(kCopierName);
        copier_ = drive_.copy_program(installed(kCopierName), "Hollowmere 2020/" + kCopierName);
        kill_at_end_programs_under(drive_.path("Hollowmere 2020"));
    }

    Process& start_copier() {
        return start({copier_.string(),
                      {},
                      {{"HOME", drive_.make_folder("home")}, {"HWM_DRIVES", "c=" + drive_.root()}},
                      drive_.path("Hollowmere 2020")});
    }

    TempFolder drive_;  // drive c:
    std::filesystem::path copier_;
};

}  // namespace e2e
