#pragma once
// What a program knows about itself: its folder and its command line.
#include <string>

#include "runtime/path_space.h"

namespace rt {

struct AppInfo {
    std::string title;        // the application title
    std::string folder;       // the program's own folder, a Windows path, no trailing '\' unless a root
    std::string folder_native;
    std::string command;      // the argument part of the command line

    // From argv: the folder of /proc/self/exe, the arguments after the
    // program name joined by one blank.
    static AppInfo from_process(std::string title, int argc, char** argv, const PathSpace& paths);
};

}  // namespace rt
