#pragma once
// One copier over temporary drives: c: and d: are folders of their own, e:
// is a drive without a medium. The working folder moves into the drives for
// the run and back afterwards.
#include <memory>
#include <string>
#include <vector>

#include "copier/form1.h"
#include "testsupport/temp_drive.h"
#include "toolkit/scripted_backend.h"

namespace copier_test {

inline const std::string kLastYear = "c:\\2019 Hollowmere";
inline const std::string kProgramFolder = "c:\\2020 Hollowmere";
inline const std::string kWorking = "c:\\work";

class CopierRun {
public:
    CopierRun();
    ~CopierRun();
    CopierRun(const CopierRun&) = delete;
    CopierRun& operator=(const CopierRun&) = delete;

    // Files and folders by Windows path; folders on the way are made.
    void write(const std::string& path, const std::string& bytes) const;
    std::string read(const std::string& path) const;
    bool exists(const std::string& path) const;
    void make_folder(const std::string& path) const;
    void remove(const std::string& path) const;
    void set_read_only(const std::string& path) const;
    void set_unreadable(const std::string& path) const;
    std::string native(const std::string& path) const;
    // Every entry of a folder, hidden ones included, sorted.
    std::vector<std::string> entries(const std::string& folder) const;

    // Creates the window in `working` (made when missing) and runs Load.
    // The program folder is made only when `make_program_folder`.
    void start(const std::string& working = kWorking, bool make_program_folder = true);

    copier::Form1& form() { return *form_; }
    tk::Control& operator[](const std::string& name) { return form_->control(name); }
    tk::ScriptedBackend ui;

private:
    testsupport::TempDrive c_, d_;
    rt::RecordingProgramStarter starter_;
    rt::FakeWindowActivator windows_;
    std::string saved_working_;
    std::unique_ptr<rt::Runtime> runtime_;
    std::unique_ptr<copier::Form1> form_;
};

}  // namespace copier_test
