/*
 * Assembles a process runtime: the path map read from the environment feeds the application facts,
 * the native program starter and the runtime itself, which also gets the window activator.
 */
#include "runtime/process_runtime.h"

namespace rt {

ProcessRuntime::ProcessRuntime(std::string title, int argc, char** argv, WindowActivator& windows)
    : paths_(PathSpace::from_environment()),
      app_(AppInfo::from_process(std::move(title), argc, argv, paths_)),
      starter_(native_program_starter(paths_, app_.folder_native)),
      runtime_(paths_, app_, *starter_, windows) {}

}  // namespace rt
