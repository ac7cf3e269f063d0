// Start-up: the disclaimer page, graphics mode, the legend and the shape table.
#pragma once

#include <array>
#include <string_view>

// The nineteen lines of the disclaimer (rows 2-7 and 9-21 of the page) and its prompt.
extern const std::array<std::string_view, 19> kDisclaimerLines;
extern const std::string_view kDisclaimerPrompt;

// Shows the disclaimer and, once it is accepted with H, enters graphics mode,
// draws the function-key legend and fills the shape table. Ends the program
// with exit code 0 when the disclaimer is declined, 1 when graphics cannot start.
void StartUp();
