// The program's top level: start-up, then one pass per edit of a column until F10.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/key_script.h"

// The column after a pass that the key ended: F5 the previous one, F6 and
// Enter the next, wrapping round at both ends; any other key stays.
int MoveColumn(int column, uint8_t key, int count);

// Keys entered as if typed once the disclaimer has been accepted (an opened deck).
extern std::vector<platform::ScriptItem> keysAfterStartUp;

// Runs the whole program; ends it through platform::Halt.
[[noreturn]] void RunMainLoop();
