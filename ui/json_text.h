// JSON texts of numbers and strings, for the state file and the report.
#pragma once

#include <string>
#include <string_view>

// Full precision ("%.17g"); null for a value that is not a finite number.
// Zero is written without a sign.
std::string JsonNumber(double value);

// A quoted string: quotes, backslashes and control characters escaped, every
// other byte (UTF-8 included) as it is.
std::string JsonString(std::string_view text);
