// JSON texts of numbers and strings, for the state file and the report, and
// names made safe for JSON and CSV.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

// Full precision ("%.17g"); null for a value that is not a finite number.
// Zero is written without a sign.
std::string JsonNumber(double value);

// The text with every byte that is not part of a valid UTF-8 sequence (a
// file name from a system that uses another encoding, a truncated sequence,
// an overlong form, a surrogate) written as the four characters \xNN, in
// upper-case hexadecimal. Valid UTF-8 stays as it is.
std::string EscapeInvalidUtf8(std::string_view text);

// A name shown in a document (the SVG's title, the printed sheet): valid
// UTF-8 but for control characters and DEL, which are written as \xNN as
// EscapeInvalidUtf8 writes the bytes that are not UTF-8, so that no file
// name makes the document ill-formed.
std::string EscapeForDocument(std::string_view text);

// A quoted string: quotes, backslashes and control characters escaped, bytes
// that are not valid UTF-8 as EscapeInvalidUtf8 writes them, every other byte
// (UTF-8 included) as it is, so the result is always valid JSON.
std::string JsonString(std::string_view text);

// "name": value pairs (each value already JSON) joined into an object, one
// member a line, indented by indent and two spaces.
std::string JsonObject(const std::vector<std::pair<std::string, std::string>>& members, const std::string& indent);

// Values already JSON joined into an array, laid out as JsonObject lays out
// its members; [] when there are none.
std::string JsonArray(const std::vector<std::string>& items, const std::string& indent);
