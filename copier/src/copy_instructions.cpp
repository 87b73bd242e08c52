#include "copier/form1.h"

namespace copier {

// The lone CR before step 3 is part of the text as it has always been.
std::string CopyInstructions() {
    return "1.  On the above left (FROM) go to the location of last year's client files.\r\n"
           "      Files to be copied will automatically appear in the white box if found.\r\n"
           "      Files will appear in the white box\r\n"
           "2.  On the above right (TO), select where you want your 2020 client files\r\n"
           "      to be located.\r"
           "3.  Click the COPY button\r\n"
           "\r\n"
           "When you click COPY, any client files (which end with the file extension HWM) are copied from the "
           "location at left to the new location at right.   No files are deleted.";
}

}  // namespace copier
