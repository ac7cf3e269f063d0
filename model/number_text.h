// Numbers as the user types them.
#pragma once

#include <optional>
#include <string_view>

// Parses a whole text as a number: optional sign, digits with an optional
// point (a lone point is 0), optional exponent "E" with optional sign and
// digits. No spaces, nothing else. A number beyond the range of a double is
// no number; one too small for it is 0. Zero is never negative.
std::optional<double> ParseReal(std::string_view text);
