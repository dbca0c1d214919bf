#pragma once
#include <memory>
#include <unordered_map>

#include "engine/backends/sdl/gl.h"

namespace engine {

class Texture;

// Textures uploaded to the GPU once, found again by pointer. Anything without pixels draws
// with a 1x1 white texture, so its tint colour shows.
class TextureCache {
public:
    TextureCache();
    ~TextureCache();
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

    GLuint Get(const std::shared_ptr<Texture>& texture);
    GLuint white() const { return white_; }
    // Frees the textures of images nobody holds any more.
    void Sweep();

private:
    struct Entry {
        std::weak_ptr<const Texture> texture;
        GLuint id = 0;
    };

    std::unordered_map<const Texture*, Entry> entries_;
    GLuint white_ = 0;
};

// A new RGBA8 texture with linear filtering and the wrap mode given.
GLuint MakeTexture(int width, int height, const void* rgba, GLenum wrap);

}  // namespace engine
