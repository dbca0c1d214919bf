#pragma once
#include "engine/math/color.h"
#include "engine/render/texture.h"

namespace engine {

// A six-faced environment image, as a scene's reflection map. A generated stand-in has one
// colour for all faces.
class Cubemap : public Texture {
public:
    Color tint{1, 1, 1, 1};
};

}  // namespace engine
