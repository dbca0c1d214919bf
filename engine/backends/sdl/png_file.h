#pragma once
#include <cstdint>
#include <string>

namespace engine {

// Writes RGBA8 pixels whose rows run from the bottom up (as OpenGL reads them) to a PNG with
// the top row first; false when the file cannot be written.
bool WritePng(const std::string& path, int width, int height, const uint8_t* rgbaBottomUp);

}  // namespace engine
