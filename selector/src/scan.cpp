// The association scan: walks the registered file types, probes the four
// document types and looks for the marks of five products in what it finds.
#include <algorithm>
#include <cctype>

#include "blanks.h"
#include "selector/form1.h"

namespace selector {

struct ProductTest {
    const char* needle;  // lowercase
    std::string Form1::*variable;
    const char* found_text;
    const char* button;
};

namespace {

const ProductTest kWordPad{"write.exe", &Form1::wr1, "      Found Microsoft WordPad at ", "Command13"};
const ProductTest kWord{"winword", &Form1::ww1, "     Found Microsoft Word at ", "Command3"};
const ProductTest kWordPerfect{"wpwin", &Form1::wp1, "     Found WordPerfect at ", "Command4"};
const ProductTest kOpenOffice{"open", &Form1::oo1, "     Found OpenOffice at ", "Command5"};
const ProductTest kLibreOffice{"swriter", &Form1::lo1, "     Found LibreOffice at ", "Command11"};

std::string lowercase(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

}  // namespace

// No trap: an error here ends the program, with the hourglass still up.
void Form1::Command1_Click() {
    control("List1").clear();
    set_mouse_pointer(tk::Pointer::Hourglass);
    GetAssociations();
    set_mouse_pointer(tk::Pointer::Default);
}

void Form1::GetAssociations() {
    auto& report = control("Label1");
    report.set_caption("\r");
    std::string name(plat::MAX_PATH, ' ');
    std::string class_name(plat::MAX_PATH, ' ');
    plat::FILETIME last_write{};
    for (plat::DWORD index = 0;; ++index) {
        plat::DWORD name_size = plat::MAX_PATH;
        plat::DWORD class_size = plat::MAX_PATH;
        // Any result but 0, the end of the list or an error, ends the scan.
        if (api_.RegEnumKeyExA(plat::HKEY_CLASSES_ROOT, index, name.data(), &name_size, nullptr,
                               class_name.data(), &class_size, &last_write) != plat::ERROR_SUCCESS)
            return;
        if (name[0] != '.') continue;

        // Every extension gets the request, probed or not.
        const std::string type_name = GetFileTypeName(name);
        const std::string key = TrimNull(name);
        const bool probed = (!type_name.empty() && key == ".doc") || key == ".rtf" || key == ".wpd" || key == ".odt";
        if (!probed) continue;

        f = "test" + key;
        press("Command2");
        control("List1").add_item(key + "\t" + type_name + "\t" + cl);

        if (key == ".rtf") {
            report.set_caption(report.caption() + "\r\n     Default word processor: " + cl + " (" + type_name + ")\r");
            dp = cl;
            RunProductTests({&kWordPad, &kWord, &kWordPerfect, &kOpenOffice, &kLibreOffice});
        } else {
            if (key == ".doc" && !IsBlank(cl)) control("Command10").set_caption(cl);
            RunProductTests({&kWord, &kWordPerfect, &kOpenOffice, &kLibreOffice});
        }
    }
}

// Each test stands alone: one path may match several products.
void Form1::RunProductTests(const std::vector<const ProductTest*>& tests) {
    for (const ProductTest* test : tests) RunProductTest(*test);
}

void Form1::RunProductTest(const ProductTest& test) {
    if (lowercase(cl).find(test.needle) == std::string::npos) return;
    this->*test.variable = cl;
    auto& report = control("Label1");
    report.set_caption(report.caption() + "\r" + test.found_text + this->*test.variable);
    control(test.button).set_enabled(true);
}

}  // namespace selector
