#include "copier/form1.h"

namespace copier {

// The lone CR before step 3 is part of the text as it has always been.
std::string CopyInstructions() {
    std::string text;
    text += "1.  On the above left (FROM) go to the location of last year's client files.";
    text += "\r\n";
    text += "      Files to be copied will automatically appear in the white box if found.";
    text += "\r\n";
    text += "      Files will appear in the white box";
    text += "\r\n";
    text += "2.  On the above right (TO), select where you want your 2020 client files";
    text += "\r\n";
    text += "      to be located.";
    text += "\r";
    text += "3.  Click the COPY button";
    text += "\r\n";
    text += "\r\n";
    text += "When you click COPY, any client files (which end with the file extension HWM) are copied from the "
            "location at left to the new location at right.   No files are deleted.";
    return text;
}

}  // namespace copier
