// The program's top level: start-up, then one pass per edit of a column until F10.
#pragma once

// Runs the whole program; ends it through platform::Halt.
[[noreturn]] void RunMainLoop();
