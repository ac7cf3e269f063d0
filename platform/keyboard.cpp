#include "platform/keyboard.h"

#include <cstdio>

#include "platform/png_writer.h"
#include "platform/print_screen.h"
#include "platform/runtime.h"

namespace platform {

namespace {

// Writes a screenshot that the script asked for. A file that cannot be
// written is reported and the run goes on.
void TakeShot(const std::string& path) {
    const std::string error = WritePng(path, ScreenAsSeen());
    if (!error.empty())
        std::fprintf(stderr, "keldrun: screenshot %s not written: %s\n", path.c_str(), error.c_str());
    else
        runtime.shotsWritten.push_back(path);
}

// Steps over the script's items that are not keys: a wait makes the next key
// due that much later than the previous key was taken (or the run began), shots are taken now that the program looks for a key.
void AdvanceScript() {
    Runtime& rt = runtime;
    while (rt.scriptPos < rt.script.size()) {
        const ScriptItem& item = rt.script[rt.scriptPos];
        if (item.kind == ScriptItem::Kind::Wait) {
            rt.scriptKeyDueMs += item.waitMs;
        } else if (item.kind == ScriptItem::Kind::Shot) {
            TakeShot(item.shotPath);
        } else if (item.kind == ScriptItem::Kind::PrintScreen) {
            CapturePrintScreen();  // never reaches the program
        } else {
            return;
        }
        ++rt.scriptPos;
    }
}

bool ScriptKeyWaiting() {
    return runtime.scriptPos < runtime.script.size() &&
           runtime.backend->NowMs() >= runtime.scriptKeyDueMs;
}

// Takes the next whole key: the script's while it has one, then the user's.
KeyEvent TakeKey() {
    Runtime& rt = runtime;
    KeyEvent taken;
    if (rt.scriptPos < rt.script.size()) {
        taken = rt.script[rt.scriptPos].keyEvent;
        ++rt.scriptPos;
        rt.scriptKeyDueMs = rt.backend->NowMs();
    } else {
        taken = rt.userKeys.front();
        rt.userKeys.pop_front();
    }
    rt.recorded += KeyScriptText(taken);
    return taken;
}

}  // namespace

void InsertScriptKeys(const std::vector<ScriptItem>& items) {
    Runtime& rt = runtime;
    rt.script.insert(rt.script.begin() + static_cast<long>(rt.scriptPos), items.begin(), items.end());
    rt.scriptKeyDueMs = rt.backend->NowMs();
}

bool KeyPressed() {
    Runtime& rt = runtime;
    if (rt.pendingSecondByte) return true;
    rt.backend->Poll(rt.userKeys);
    AdvanceScript();
    if (rt.scriptPos < rt.script.size()) return ScriptKeyWaiting();
    if (!rt.userKeys.empty()) return true;
    if (rt.backend->Headless()) throw ScriptEnded{};
    return false;
}

uint8_t ReadKey() {
    Runtime& rt = runtime;
    if (rt.pendingSecondByte) {
        const uint8_t second = *rt.pendingSecondByte;
        rt.pendingSecondByte.reset();
        return second;
    }
    while (!KeyPressed()) {
        const int64_t until = rt.scriptPos < rt.script.size() ? rt.scriptKeyDueMs : -1;
        rt.backend->WaitForInput(until);
    }
    const KeyEvent taken = TakeKey();
    if (taken.first == 0) rt.pendingSecondByte = taken.second;
    return taken.first;
}

}  // namespace platform
