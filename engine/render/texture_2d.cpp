/*
 * Allocates zeroed RGBA8 pixels and fills them with one colour, bumping the version so the backend
 * uploads them again.
 */
#include "engine/render/texture_2d.h"

#include "engine/math/mathf.h"

namespace engine {

namespace {
// Clamping comes before the scaling so the byte cannot wrap: 1.5 gives 255 and -1 gives 0.
uint8_t ToByte(float v) { return uint8_t(Mathf::RoundToInt(Mathf::Clamp01(v) * 255.0f)); }
}  // namespace

Texture2D::Texture2D(int w, int h) {
    width = w;
    height = h;
    pixels.assign(size_t(w) * size_t(h) * 4, 0);
}

void Texture2D::Fill(Color color) {
    const uint8_t rgba[4] = {ToByte(color.r), ToByte(color.g), ToByte(color.b), ToByte(color.a)};
    for (size_t i = 0; i < pixels.size(); ++i) pixels[i] = rgba[i % 4];
    MarkChanged();
}

}  // namespace engine
