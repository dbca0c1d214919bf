#pragma once
#include <cstdint>
#include <vector>

#include "engine/math/color.h"
#include "engine/render/texture.h"

namespace engine {

// An image in memory: RGBA8 pixels, rows from the bottom up as the backend uploads them.
// Pixels may be empty when the image lives only on the backend's side. Code that writes the
// pixels itself calls MarkChanged, so the backend uploads them again.
class Texture2D : public Texture {
public:
    Texture2D() = default;
    Texture2D(int width, int height);

    std::vector<uint8_t> pixels;

    // Fills every pixel with one colour (components clamp to 0..1).
    void Fill(Color color);

    // Bumped by every change of the pixels.
    uint32_t version() const { return version_; }
    void MarkChanged() { ++version_; }

private:
    uint32_t version_ = 0;
};

}  // namespace engine
