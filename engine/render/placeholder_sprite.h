#pragma once
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string_view>

#include "engine/math/color.h"
#include "engine/math/vector.h"
#include "engine/render/texture_2d.h"

namespace engine {

// Where the build leaves the icons drawn once, so a run reads them instead of drawing them;
// empty when it made none.
extern const std::filesystem::path kPlaceholderIconDir;

// Pixel sizes of the generated sprites.
inline constexpr int kPlaceholderIconSize = 96;
inline constexpr int kPlaceholderPanelSize = 64;

// The picture of a generated sprite in the screens' look, by what its name says
// (PlaceholderLook): an icon drawn white on clear so that an image's colour tints it; a
// panel, card or button as a rounded rectangle with a lighter 2-pixel border, with `border`
// (left, bottom, right, top) set so that it draws sliced and its corners stay round; else the
// name's initials on a rounded tile of `tileColor`. `border` is zero for all but the sliced.
// An icon drawn once by `WritePlaceholderIcons` into `iconDir` is read back pixel for pixel.
std::shared_ptr<Texture2D> MakePlaceholderSprite(std::string_view path, Color tileColor, Vector4& border,
                                                 const std::filesystem::path& iconDir = kPlaceholderIconDir);

// Draws every icon into `dir` for MakePlaceholderSprite; false when it cannot.
bool WritePlaceholderIcons(const std::filesystem::path& dir);

// Grey level of text on `background`: black on light colours, white on dark ones.
uint8_t PlaceholderInk(Color background);

}  // namespace engine
