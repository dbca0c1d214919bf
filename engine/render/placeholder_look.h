#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/color.h"
#include "engine/render/placeholder_glyphs.h"

namespace engine {

// What a generated sprite shows, read from the words of its name: an icon where a word says
// what it is, else a panel, card or button drawn to be sliced, else the name's initials on a
// rounded tile.
struct PlaceholderLook {
    enum Kind { Glyph, Panel, Card, Button, Tile };
    Kind kind = Tile;
    GlyphIcon icon = GlyphIcon::ArrowRight;  // for Glyph
};

PlaceholderLook LookFor(std::string_view path);

// The words of the path's last segment in lower case, split at anything but letters and
// digits and before a capital that follows a small letter ("Back_ButtonBG": back, button, bg).
std::vector<std::string> NameWords(std::string_view path);

// The screens' palette.
namespace Palette {
inline constexpr Color Panel{0x18 / 255.0f, 0x23 / 255.0f, 0x3A / 255.0f, 0.9f};
inline constexpr Color Card{0x22 / 255.0f, 0x30 / 255.0f, 0x4D / 255.0f, 1};
inline constexpr Color Accent{0xFE / 255.0f, 0xC1 / 255.0f, 0x3B / 255.0f, 1};
inline constexpr float PanelRadius = 16, ButtonRadius = 12, BorderWidth = 2;
// The border's colour: each channel 15 % of the way to white.
Color Lighter(Color c);
}  // namespace Palette

}  // namespace engine
