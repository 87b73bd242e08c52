/*
 * Holds the updater's fixed strings as compile-time constants: the names of the file and window it
 * works with, the status captions for Label1, the suffixes added to each file's row in List1, and
 * the texts and titles of its message boxes. Each is a pointer to a literal, so callers wrap one
 * in std::string before appending, as the failure report and the reinstall command do.
 */
#pragma once
// The updater's fixed texts.
namespace updater::texts {

inline constexpr const char* kMainProgram = "2020Duzadedivi.exe";
// WaitForMainApplication raises the window with this title and shows the close request over and
// over, until raising it throws.
inline constexpr const char* kMainWindowTitle = "HOLLOWMERE";
// Passed as a bare name to the download, so the manifest lands in the working folder, while
// FixLineEnds opens it under the program folder.
inline constexpr const char* kManifestName = "filelist.htm";
inline constexpr const char* kSeconds = " seconds";
inline constexpr const char* kStartCaption = "CLICK HERE TO START THE HOLLOWMERE";

inline constexpr const char* kFailedStartTitle = "Hollowmere - Update";
inline constexpr const char* kFailedStart =
    "An error occured trying to restart the Hollowmere.\r"
    "Please restart the program using your Start Menu.";

inline constexpr const char* kCloseMainApplication =
    "You must close the Hollowmere and internet browser before continuing to update...";
inline constexpr const char* kConnecting = "Connecting to the Varnelle server...";
inline constexpr const char* kConnected = "Successfully connected to the Varnelle server.";
inline constexpr const char* kConnectFailed =
    "Failed to connect to the Varnelle server!\r\n\r\n"
    "If you are online the Hollowmere will check for free important updates.\r\n\r\n"
    "All updates during the year are free and confidential.\r"
    "No information is sent to Varnelle.";
// FailureReport appends two blanks, "Error: ", the error number, a hyphen and the step, so error
// 53 at step 11000 ends in "Error: 53-11000.".
inline constexpr const char* kFailureReport =
    "Sorry but we are unable to check for updates (undetermined cause). If you continue to have "
    "problems, please reinstall or contact us at 800-555-0147.";

inline constexpr const char* kUpdating = " ...updating...";
// Both suffixes follow the entry name directly: this one starts with a blank and the failed one
// doesn't, giving "a ...successfully updated" but "a...unable to update file".
inline constexpr const char* kUpdated = " ...successfully updated";
inline constexpr const char* kNotUpdated = "...unable to update file";
// Label1's caption once any file failed; it keeps its trailing blank.
inline constexpr const char* kFailureToConnect = "Failure to connect ";
inline constexpr const char* kWarning = "Warning - one or more files failed to update";
inline constexpr const char* kWarningTitle = "Hollowmere Update";
// Appended to the connected caption in Label1 when no file needed fetching.
inline constexpr const char* kAllCurrent =
    "\r\n\r\n All your files are current. \r\n\r\nThe program will automatically launch in 6 seconds.";

inline constexpr const char* kReinstallTitle = "Reinstallation of entire program";
inline constexpr const char* kReinstallQuestion =
    "Do you want to reinstall the Hollowmere?\r\r"
    "This is only recommended if you are experiencing severe problems.";
// Started through the shell with a blank and setupurl after it, after which the updater ends.
inline constexpr const char* kReinstallProgram = "webrelay.exe";
inline constexpr const char* kHelpTitle = "Automatic Update Feature";
inline constexpr const char* kHelp =
    "The Hollowmere has an automatic update feature to look for free updates on our server each "
    "time you run the program.\r\n\r\n"
    "This can ensure that your information is always current.\r\n\r\n"
    "Completely confidential.  No information is sent to Varnelle. ";

}  // namespace updater::texts
