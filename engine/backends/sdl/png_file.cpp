/*
 * Saves an OpenGL-style pixel buffer as a PNG through stb_image_write.
 */
#include "engine/backends/sdl/png_file.h"

#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STB_IMAGE_WRITE_STATIC
#include <stb/stb_image_write.h>

namespace engine {

bool WritePng(const std::string& path, int width, int height, const uint8_t* rgbaBottomUp) {
    if (width <= 0 || height <= 0) return false;
    const int stride = width * 4;
    // The last row first, walking up the buffer.
    const uint8_t* top = rgbaBottomUp + size_t(height - 1) * size_t(stride);
    // The negative stride flips the image: for 2 x 3 pixels, rows start at bytes 16, 8 and 0.
    return stbi_write_png(path.c_str(), width, height, 4, top, -stride) != 0;
}

}  // namespace engine
