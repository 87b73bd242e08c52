// COPY on Linux only: a disk that fills up part-way (the file size limit
// stands for it) and native names a Windows path could not hold.
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <csignal>
#include <fstream>

#include "copy_checks.h"

namespace {

using namespace copier_test;

// The target folder "fills up" part-way through a copy: the file size limit
// lets the first bytes be written and refuses the rest.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) {
        old_handler_ = std::signal(SIGXFSZ, SIG_IGN);
        getrlimit(RLIMIT_FSIZE, &old_);
        rlimit limited = old_;
        limited.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limited);
    }
    ~FileSizeLimit() {
        setrlimit(RLIMIT_FSIZE, &old_);
        std::signal(SIGXFSZ, old_handler_);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit old_{};
    void (*old_handler_)(int) = SIG_DFL;
};

TEST(CopierTargetFailure, ACopyFailingPartWayLeavesTheEarlierTargetByteForByte) {
    const std::string earlier = "last year's copy, still whole\r\n";
    const std::string large(1 << 20, 'n');
    CopierRun run;
    write_all(run, kLastYear, {{"a.hwm", "1"}, {"big.hwm", large}, {"c.hwm", "3"}});
    write_all(run, kProgramFolder, {{"big.hwm", earlier}});
    run.start();
    {
        FileSizeLimit limit(64 * 1024);
        run.ui.click("Command1");
    }
    expect_failure_ended(run);
    // No half-written file in its place and no temporary file left behind.
    EXPECT_EQ(contents(run, kProgramFolder), (Files{{"a.hwm", "1"}, {"big.hwm", earlier}}));
    EXPECT_EQ(run.entries(kProgramFolder), (Names{"a.hwm", "big.hwm"}));
}

TEST(CopierTargetFailure, ANameThatWouldLeadOutOfTheFoldersIsNotCopied) {
    // A native file name may hold backslashes, which a copy would read as
    // folders: "x\..\..\escape.hwm" would land beside the target folder.
    // Such a name is never listed, so it is never copied.
    CopierRun run;
    run.write("c:\\from\\escape.hwm", "outside");
    run.make_folder("c:\\from\\deep");
    std::ofstream(run.native("c:\\from\\deep") + "/x\\..\\..\\escape.hwm") << "inside";
    run.make_folder("c:\\to\\deep");
    run.start();
    run.ui.open_folder("Dir1", "c:\\from\\deep");
    run.ui.open_folder("Dir2", "c:\\to\\deep");
    ASSERT_TRUE(run["File1"].items().empty());
    run.ui.click("Command1");
    EXPECT_TRUE(run.ui.boxes.empty());
    EXPECT_FALSE(run.exists("c:\\to\\escape.hwm"));
    EXPECT_TRUE(contents(run, "c:\\to\\deep").empty());
}

}  // namespace
