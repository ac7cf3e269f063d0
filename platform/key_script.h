// Key scripts: the text form in which keys are handed to the program (--keys)
// and in which a run is recorded (--record).
//
// Characters stand for themselves; braces name the others: {Enter} {Esc}
// {Tab} {Bksp} {F1}..{F12} {Up} {Down} {Left} {Right} {Home} {End} {PgUp}
// {PgDn} {Ins} {Del} {Alt+X} {Ctrl+X} {Close} {PrtSc}, {{ for a brace,
// {Wait N} (N milliseconds pass before the next key is available) and
// {Shot FILE.png} (a screenshot when the program next looks for a key).
// Line breaks are ignored, so a script file may be wrapped.
#pragma once

#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "platform/keyboard.h"

namespace platform {

struct ScriptItem {
    enum class Kind { Key, Wait, Shot, Close, PrintScreen };
    Kind kind = Kind::Key;
    KeyEvent keyEvent;     // Key, Close (which gives F10)
    int waitMs = 0;        // Wait
    std::string shotPath;  // Shot
};

struct ScriptError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Throws ScriptError naming the offending part.
std::vector<ScriptItem> ParseKeyScript(std::string_view script);

// The script text of one key, as --record writes it.
std::string KeyScriptText(KeyEvent keyEvent);

}  // namespace platform
