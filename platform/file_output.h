// Output files that are never left half-written.
#pragma once

#include <string>
#include <string_view>

namespace platform {

// Writes the text to a temporary file beside path and renames it into place.
// Returns an empty string on success, otherwise what went wrong.
std::string WriteFileAtomically(const std::string& path, std::string_view contents);

// Whether a file can be created at path (by creating and removing a temporary
// file beside it). Returns an empty string when it can, otherwise why not.
std::string CheckWritable(const std::string& path);

// Reads a whole regular file into text. False when it cannot be read (it does
// not exist, is a folder, or reading fails).
bool ReadTextFile(const std::string& path, std::string& text);

}  // namespace platform
