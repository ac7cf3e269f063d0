// Bitmap fonts in code page 437 order, generated at build time from the
// console fonts of console-data. Row r of glyph c is a byte whose top bit is
// the leftmost pixel.
#pragma once

#include <cstdint>

namespace platform {

// 8x8 glyphs: the first eight rows of each glyph of default8x9.
extern const uint8_t kFont8x8[256][8];
// 8x16 glyphs of default8x16, for the text page.
extern const uint8_t kFont8x16[256][16];

}  // namespace platform
