#pragma once
#include <array>
#include <cstdint>
#include <string_view>

namespace engine {

class Texture2D;

// A tiny bitmap font for the initials on placeholder art: A-Z and 0-9, 5x7 pixels each.
class PlaceholderFont {
public:
    static constexpr int kGlyphWidth = 5;
    static constexpr int kGlyphHeight = 7;
    // Rows from the top; bit 4 is the leftmost column.
    using Glyph = std::array<uint8_t, kGlyphHeight>;

    // Null for characters the font lacks; lower case reads as upper case.
    static const Glyph* Find(char c);

    // Writes `text` centred on the square RGBA texture, each font pixel a block of `scale`
    // pixels of opaque grey `ink`; characters the font lacks leave a gap.
    static void DrawCentred(Texture2D& target, std::string_view text, int scale, uint8_t ink);
};

}  // namespace engine
