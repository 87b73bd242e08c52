#pragma once
// Copies prepared ahead of their turn: worker threads write each new target
// as an unnamed file while the caller's thread names the earlier ones in
// their turn. Nothing of a prepared copy shows until its turn names it.
#include <sys/stat.h>

#include <condition_variable>
#include <cstddef>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "runtime/file_system.h"
#include "runtime/path_space.h"
#include "runtime/replacing_file.h"

namespace rt::detail {

// A copy written ahead: the unnamed file, and the source as it was copied.
struct PreparedCopy {
    std::string source;  // native, as written
    std::string target;  // native, as written
    ReplacingFile file;
    struct stat source_stat;
};

class CopyPlan {
public:
    CopyPlan(const PathSpace& paths, std::vector<CopyPaths> copies);
    ~CopyPlan();
    CopyPlan(const CopyPlan&) = delete;
    CopyPlan& operator=(const CopyPlan&) = delete;

    // The copy prepared for this call when it is the next one planned,
    // waiting for it; empty when it could not be prepared (a target that
    // exists is replaced in turn, not ahead). A call other than the next
    // planned ends the plan: what was prepared is discarded.
    std::optional<PreparedCopy> take(std::string_view from, std::string_view to);

    // Stops the workers and discards every prepared copy: true when one was
    // held (its space on disk is free again).
    bool discard();

private:
    struct Planned {
        CopyPaths paths;
        std::string source;
        std::string target;
        std::optional<PreparedCopy> prepared;
        bool done = false;
    };

    void work();
    static void prepare(Planned& copy);

    std::vector<Planned> copies_;
    std::mutex mutex_;
    std::condition_variable changed_;
    std::size_t next_ = 0;   // the next to prepare
    std::size_t taken_ = 0;  // the next to take
    bool stopped_ = false;
    std::vector<std::thread> workers_;
};

}  // namespace rt::detail
