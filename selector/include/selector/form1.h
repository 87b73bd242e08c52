#pragma once
// The word-processor selector: finds the programs that open .doc, .rtf,
// .wpd and .odt files, enables the button of each product found and saves
// the user's pick in the settings file that the launcher reads.
#include <string>
#include <vector>

#include "platform/win_api.h"
#include "toolkit/form.h"

namespace selector {

inline constexpr const char* kAppTitle = "2020hwmwpselect";

struct ProductTest;  // the marks of one product in a program path

// The window table, front to back, and the window's own settings.
std::vector<tk::ControlSpec> controls();
tk::FormSpec window();

class Form1 : public tk::Form {
public:
    Form1(rt::Runtime& runtime, tk::Backend& backend, plat::WinApi& api);

    // Form variables, in the order of declaration.
    std::string f;      // the current test file's name, "test.doc"
    std::string cl;     // the program the latest successful probe found
    std::string ww1;    // Microsoft Word
    std::string wp1;    // WordPerfect
    std::string oo1;    // OpenOffice
    std::string lo1;    // LibreOffice
    std::string dp;     // the program of .rtf files
    std::string userp;  // the user configuration folder
    std::string wr1;    // WordPad

    void getprogrampaths();
    std::string TrimNull(const std::string& startstr) const;

private:
    void wire();

    // Start-up, help and exit.
    void Form_Load();
    void Command8_Click();
    void Command7_Click();

    // The association scan.
    void Command1_Click();
    void GetAssociations();
    void RunProductTests(const std::vector<const ProductTest*>& tests);
    void RunProductTest(const ProductTest& test);

    // The file-type probe.
    void Command2_Click();
    std::string GetFileTypeName(const std::string& sFileName);

    // Saving the choice.
    void Command3_Click();
    void Command4_Click();
    void Command11_Click();
    void Command5_Click();
    void Command13_Click();
    void Command10_Click();
    void Command9_Click();
    void SaveProductChoice(const std::string& value, const std::string& confirmation);
    void ShowSaveError();

    plat::WinApi& api_;
};

}  // namespace selector
