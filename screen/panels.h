// The numbered panels of the work screen, the value display, the
// insertion-point marker and the error beep. Every drawing of the program
// selects a panel first.
//
// Panels (c is currentColumn, X and Y the largest screen x and y):
//   1  column c's upper box, framed      11..19 its rows
//   2  column c's lower box, framed      31..39 its rows
//   3  the results box, framed           51..60 its rows
//   4  the sketch area, plain
#pragma once

#include <string>
#include <string_view>

#include "screen/screen_state.h"

// Makes panel n the current viewport, cleared, framed for 1..3 in the current
// colour. Any other n beeps and changes nothing.
void SelectPanel(int n);
void OpenPanel(int x1, int y1, int x2, int y2);
void OpenFramedPanel(int x1, int y1, int x2, int y2);

// The value as the screen shows it (ScreenNumberText): three decimals, padded
// on the left to six characters, cut to ten; zero without a sign.
std::string FormatValue(double value);

// Prints the label (first five characters) at (4, 8) and the value at (40, 8)
// of row n: ShownValueText, that is FormatValue, or " ---- " for a value below
// -99999, above 999999 or not finite. The text is left in editBuffer.
void ShowValue(int n, std::string_view label, double value);

// ShowValue on a row that is blank already, as the rows of a panel just
// selected are: the row is made the viewport without being cleared again.
void ShowValueOnBlankRow(int n, std::string_view label, double value);

// White circle of radius 2; the drawing colour is then the current column's.
void DrawMarker(int x, int y);

// Four times 220 Hz then 440 Hz for 20 ms each, then silence: 160 ms.
void ErrorBeep();

// Glyphs of code page 437 used as labels.
inline constexpr char kAlpha = static_cast<char>(0xE0);  // rotation
inline constexpr char kTheta = static_cast<char>(0xE9);  // principal-axis angle
inline constexpr char kPhi = static_cast<char>(0xED);    // outside diameter
