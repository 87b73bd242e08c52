// The stand-ins for program start and window activation that tests hand
// to a runtime, the same on every platform.
#include <algorithm>

#include "runtime/command_line.h"
#include "runtime/error.h"
#include "runtime/program_start.h"
#include "runtime/window_activation.h"

namespace rt {

void RecordingProgramStarter::shell(std::string_view command_line) {
    started.emplace_back(command_line);
    std::string name = split_program_name(command_line, nullptr);
    if (std::find(missing.begin(), missing.end(), name) != missing.end()) throw RuntimeError(kFileNotFound);
}

void FakeWindowActivator::activate(std::string_view title) {
    ++calls;
    if (std::find(open.begin(), open.end(), title) == open.end()) throw RuntimeError(kInvalidCall);
}

}  // namespace rt
