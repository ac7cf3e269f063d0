// The Print Screen key: the screen as the user sees it, written to a PNG file
// in the working directory. The key never reaches the program.
#pragma once

#include <ctime>
#include <string>

namespace platform {

// Writes keldrun-YYYYMMDD-HHMMSS.png (local time), or -2, -3, ... when that
// name is taken, and names the file on standard error; a file that cannot be
// written is reported there in one line and nothing else changes. Returns the
// name written, or an empty string.
std::string CapturePrintScreen();

// The name for a capture at the given time in folder (no trailing slash):
// the first of keldrun-YYYYMMDD-HHMMSS.png, ...-2.png, ...-3.png that does
// not exist yet.
std::string PrintScreenName(const std::string& folder, std::time_t when);

}  // namespace platform
