#pragma once
// The numbered stretches of the update run; a failure is reported with the
// number of the stretch it arose in.
namespace updater::steps {

inline constexpr int kStart = 0;             // computing the program folder
inline constexpr int kWait = 4;              // waiting for the main application to close
inline constexpr int kManifest = 5;          // reset, manifest download, reading the entries
inline constexpr int kCompare = 555;         // one entry's size comparison
inline constexpr int kNextLine = 666;        // the next line, and the end of a run that fetched
inline constexpr int kAllCurrent = 777;      // the all-current report and the countdown
inline constexpr int kUpdateFile = 10000;    // inside UpdateFile
inline constexpr int kFixLineEnds = 11000;   // inside FixLineEnds

}  // namespace updater::steps
