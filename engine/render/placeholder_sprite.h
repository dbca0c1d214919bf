#pragma once
#include <cstdint>
#include <memory>
#include <string_view>

#include "engine/math/color.h"
#include "engine/math/vector.h"
#include "engine/render/texture_2d.h"

namespace engine {

// Pixel sizes of the generated sprites.
inline constexpr int kPlaceholderIconSize = 96;
inline constexpr int kPlaceholderPanelSize = 64;

// The picture of a generated sprite in the screens' look, by what its name says
// (PlaceholderLook): an icon drawn white on clear so that an image's colour tints it; a
// panel, card or button as a rounded rectangle with a lighter 2-pixel border, with `border`
// (left, bottom, right, top) set so that it draws sliced and its corners stay round; else the
// name's initials on a rounded tile of `tileColor`. `border` is zero for all but the sliced.
std::shared_ptr<Texture2D> MakePlaceholderSprite(std::string_view path, Color tileColor, Vector4& border);

// Grey level of text on `background`: black on light colours, white on dark ones.
uint8_t PlaceholderInk(Color background);

}  // namespace engine
