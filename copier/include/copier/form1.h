#pragma once
// The client file copier: last year's folder on the left, a target folder
// on the right; "COPY" copies every client data file listed on the left into
// the target folder. Its only state is what its lists show.
#include <string>
#include <string_view>

#include "toolkit/form.h"

namespace copier {

inline constexpr const char* kAppTitle = "2020Duzadedivi - Data File Copy";
inline constexpr const char* kLastYearFolder = "c:\\2019 Hollowmere";
inline constexpr const char* kFallbackPictureFile = "3.jpg";

// The steps shown at the bottom of the window.
std::string CopyInstructions();

// A folder as text with a backslash appended when it does not end in one,
// ready for a file name.
std::string FolderPath(std::string_view folder);

class Form1 : public tk::Form {
public:
    Form1(rt::Runtime& runtime, tk::Backend& backend);

    void CopyClientFiles();

private:
    void Form_Load();
    void ShowFallbackPicture();
    void Drive1_Change();
    void Dir1_Change();
    void Drive2_Change();
    void Command2_Click();
    void Form_KeyPress(int& key_ascii);
};

}  // namespace copier
