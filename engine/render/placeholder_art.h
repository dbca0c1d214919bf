#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/render/material.h"
#include "engine/render/sprite.h"
#include "engine/render/texture_2d.h"

namespace engine {

// Stand-in for a picture or material the game asks for but nobody made: a 64x64 texture of
// one colour taken from a hash of its path with the initials of its name drawn in the middle,
// which also reads as a material of that colour and as a sprite in the screens' look (see
// MakePlaceholderSprite), so one generator serves every kind of load.
class PlaceholderArt final : public Texture2D, public Sprite, public Material {
public:
    static constexpr int Size = 64;
    // Pixels per font pixel: two initials fill about two thirds of the width.
    static constexpr int GlyphScale = 4;

    explicit PlaceholderArt(std::string_view path);

    // Same path, same colour, on every run and machine.
    static Color ColorFor(std::string_view path);
    // Up to two upper-case letters or digits: the first of each word of the path's last
    // segment, words being split by anything but letters and digits and before a capital
    // that follows a small letter ("CarMax_Mat" gives "CM").
    static std::string Initials(std::string_view path);
};

}  // namespace engine
