#pragma once
#include <cstdint>
#include <memory>
#include <unordered_map>

#include "engine/backends/sdl/gl.h"

namespace engine {

class Texture;
class Texture2D;

// Textures uploaded to the GPU once, found again by pointer, and again when their version
// says the pixels changed. Anything without pixels draws with a 1x1 white texture, so its
// tint colour shows.
class TextureCache {
public:
    TextureCache();
    ~TextureCache();
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

    GLuint Get(const std::shared_ptr<Texture>& texture);
    GLuint white() const { return white_; }
    // Uploads so far; an upload leaves its texture bound on the active unit.
    uint64_t uploads() const { return uploads_; }
    // Frees the textures of images nobody holds any more.
    void Sweep();

private:
    struct Entry {
        std::weak_ptr<const Texture> texture;
        GLuint id = 0;
        int width = 0, height = 0;
        uint32_t version = 0;
    };

    void Upload(const Texture2D& image, Entry& entry);

    std::unordered_map<const Texture*, Entry> entries_;
    GLuint white_ = 0;
    uint64_t uploads_ = 0;
};

// A new RGBA8 texture with linear filtering and the wrap mode given.
GLuint MakeTexture(int width, int height, const void* rgba, GLenum wrap);

}  // namespace engine
