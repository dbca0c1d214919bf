#pragma once
#include "engine/core/resources.h"

namespace engine {

// Base of images the backend uploads. Asset is a virtual base so that one generated
// placeholder can stand in as texture, sprite and material at once.
class Texture : public virtual Asset {
public:
    int width = 0;
    int height = 0;
};

}  // namespace engine
