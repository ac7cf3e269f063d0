// Numbers as the user types them and as the program writes them. Every text
// of a number that the program shows or writes is made here, and none of them
// carries a sign on zero.
#pragma once

#include <optional>
#include <string>
#include <string_view>

// Parses a whole text as a number: optional sign, digits with an optional
// point (a lone point is 0), optional exponent "E" with optional sign and
// digits. No spaces, nothing else. A number beyond the range of a double is
// no number; one too small for it is 0. Zero is never negative.
std::optional<double> ParseReal(std::string_view text);

// The value with -0 made 0, so that no text of it shows a minus sign.
inline double UnsignedZero(double value) { return value + 0.0; }

// The value as the screen shows it: three decimals, padded on the left to six
// characters, cut to ten. Zero shows as " 0.000", never "-0.000".
std::string ScreenNumberText(double value);

// What a row of the screen shows for a value: ScreenNumberText, or " ---- "
// for a value below -99999, above 999999 or not finite.
std::string ShownValueText(double value);

// Three decimals; "-" for a value that is not a finite number. A value that
// rounds to zero has no sign: -0.0004 is "0.000".
std::string FixedText(double value);

// The same with the given number of decimals (0 to 17), for figures too small
// for three: a shear flow per unit of shear of 0.00123 is "0.00123" with five.
std::string FixedText(double value, int decimals);

// A weld size or a plate's thickness in inches as an engineer writes it, in
// sixteenths where it is a whole number of them ("5/16", "1", "1 1/8"), else
// with four decimals.
std::string SizeText(double inches);

// Full precision ("%.17g"); none for a value that is not a finite number.
std::optional<std::string> FullText(double value);

// The shortest text that reads back as the value; "-" for a value that is not
// a finite number.
std::string ShortestText(double value);

// The shortest text of at most maxWidth characters that the field editor
// takes and that gives the value back exactly: .5 for 0.5, 1E9 for 1e9; none
// when no such text exists.
std::optional<std::string> TypedNumberText(double value, size_t maxWidth);
