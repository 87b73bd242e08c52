#pragma once
// The word-processor launcher: opens the document named by its command line
// in the chosen word processor, or asks for one and starts the selector.
// Its window is never shown.
#include <string>

#include "platform/win_api.h"
#include "toolkit/form.h"

namespace launcher {

class Form1 : public tk::Form {
public:
    Form1(rt::Runtime& runtime, tk::Backend& backend, plat::WinApi& api);

    // Form variables.
    std::string userp;
    std::string Msg;

    void getprogrampaths();
    void wordperfect();

private:
    void Form_Load();
    [[noreturn]] void AskForWordProcessor();

    plat::WinApi& api_;
};

}  // namespace launcher
