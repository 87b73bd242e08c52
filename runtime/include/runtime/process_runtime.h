#pragma once
// The runtime of a real process: the path space from the environment, the
// program's own folder and command line, and the platform's program start.
#include <memory>
#include <string>

#include "runtime/runtime.h"

namespace rt {

class ProcessRuntime {
public:
    ProcessRuntime(std::string title, int argc, char** argv, WindowActivator& windows);
    ProcessRuntime(const ProcessRuntime&) = delete;
    ProcessRuntime& operator=(const ProcessRuntime&) = delete;

    Runtime& runtime() { return runtime_; }

private:
    PathSpace paths_;
    AppInfo app_;
    std::unique_ptr<ProgramStarter> starter_;
    Runtime runtime_;
};

}  // namespace rt
