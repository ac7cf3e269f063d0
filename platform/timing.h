// Time and the speaker.
#pragma once

#include <cstdint>

namespace platform {

// Waits the given number of milliseconds (virtual time in the headless run).
void Delay(int milliseconds);
// Milliseconds since the program started, on the backend's clock.
int64_t NowMs();

// The speaker on at a frequency in hertz, and off.
void Sound(int hz);
void NoSound();

}  // namespace platform
