#include "support/screen_text.h"

#include <array>
#include <cstdint>
#include <map>

#include "platform/font.h"

namespace {

using Pattern = std::array<uint8_t, 8>;

bool Counts(const platform::Framebuffer& fb, int x, int y, int colour) {
    if (!fb.Contains(x, y)) return false;
    const int p = fb.At(x, y);
    return colour < 0 ? p != 0 : p == colour;
}

Pattern CellPattern(const platform::Framebuffer& fb, int left, int bottom, int colour) {
    Pattern rows{};
    for (int r = 0; r < 8; ++r) {
        uint8_t bits = 0;
        for (int c = 0; c < 8; ++c)
            if (Counts(fb, left + c, bottom - 7 + r, colour)) bits = static_cast<uint8_t>(bits | (0x80u >> c));
        rows[static_cast<size_t>(r)] = bits;
    }
    return rows;
}

Pattern GlyphPattern(int code) {
    Pattern rows{};
    for (int r = 0; r < 8; ++r) rows[static_cast<size_t>(r)] = platform::kFont8x8[code][r];
    return rows;
}

// Pattern to character, the preferred code for every pattern that several
// glyphs share.
const std::map<Pattern, char>& GlyphsByPattern() {
    static const std::map<Pattern, char> table = [] {
        std::map<Pattern, char> t;
        auto add = [&](int from, int to) {
            for (int code = from; code <= to; ++code) t.emplace(GlyphPattern(code), static_cast<char>(code));
        };
        add(32, 126);   // printable ASCII first
        add(128, 255);  // then the rest of code page 437
        add(1, 31);
        add(127, 127);
        add(0, 0);
        return t;
    }();
    return table;
}

char ReadCell(const platform::Framebuffer& fb, int left, int bottom, int colour) {
    const auto& table = GlyphsByPattern();
    auto it = table.find(CellPattern(fb, left, bottom, colour));
    return it == table.end() ? '?' : it->second;
}

// True when the cell at (left, bottom) shows exactly the glyph of ch; stops at
// the first differing row.
bool CellIs(const platform::Framebuffer& fb, int left, int bottom, int colour, unsigned char ch) {
    const Pattern want = GlyphPattern(ch);
    for (int r = 0; r < 8; ++r) {
        uint8_t bits = 0;
        for (int c = 0; c < 8; ++c)
            if (Counts(fb, left + c, bottom - 7 + r, colour)) bits = static_cast<uint8_t>(bits | (0x80u >> c));
        if (bits != want[static_cast<size_t>(r)]) return false;
    }
    return true;
}

}  // namespace

std::string ReadTextAt(const platform::Framebuffer& fb, int x, int y, int count, int colour) {
    std::string text;
    for (int i = 0; i < count; ++i) text += ReadCell(fb, x + 8 * i, y, colour);
    return text;
}

std::optional<std::pair<int, int>> FindText(const platform::Framebuffer& fb, std::string_view text, int colour) {
    if (text.empty()) return std::nullopt;
    const int span = 8 * static_cast<int>(text.size());
    for (int y = 7; y < fb.height; ++y) {
        for (int x = 0; x + span <= fb.width; ++x) {
            bool all = true;
            for (size_t i = 0; i < text.size() && all; ++i)
                all = CellIs(fb, x + 8 * static_cast<int>(i), y, colour, static_cast<unsigned char>(text[i]));
            if (all) return std::make_pair(x, y);
        }
    }
    return std::nullopt;
}
