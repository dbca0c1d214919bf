#pragma once
#include <string_view>

#include "engine/render/material.h"
#include "engine/render/sprite.h"
#include "engine/render/texture_2d.h"

namespace engine {

// Stand-in for a picture or material the game asks for but nobody made: a 64x64 texture of
// one colour taken from a hash of its path, which also reads as a sprite of that texture and
// as a material of that colour, so one generator serves every kind of load.
class PlaceholderArt final : public Texture2D, public Sprite, public Material {
public:
    static constexpr int Size = 64;

    explicit PlaceholderArt(std::string_view path);

    // Same path, same colour, on every run and machine.
    static Color ColorFor(std::string_view path);
};

}  // namespace engine
