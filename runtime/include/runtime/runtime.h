/*
 * Gathers one program's run-time services: it owns the path space and app info, builds its file
 * services over them, and refers to a starter and window activator.
 */
#pragma once
// The run-time services one program uses, handed to its form.
#include "runtime/app_info.h"
#include "runtime/error.h"
#include "runtime/file_system.h"
#include "runtime/path_space.h"
#include "runtime/program_start.h"
#include "runtime/text_files.h"
#include "runtime/window_activation.h"

namespace rt {

class Runtime {
public:
    // files and fs are given the member paths, which is built before them by declaration order;
    // the starter and activator referred to must outlive this object.
    Runtime(PathSpace paths, AppInfo app, ProgramStarter& starter, WindowActivator& activator)
        : paths(std::move(paths)), app(std::move(app)), files(this->paths), fs(this->paths),
          starter(starter), activator(activator) {}

    PathSpace paths;
    AppInfo app;
    FileTable files;
    FileSystem fs;
    ProgramStarter& starter;
    WindowActivator& activator;
};

}  // namespace rt
