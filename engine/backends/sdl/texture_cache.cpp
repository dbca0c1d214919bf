/*
 * Keeps one GL texture per image and hands out its id. Get checks the image, finds or creates its
 * entry and calls Upload when the image or its version differs from what the entry holds; Sweep
 * drops entries whose image has died. These calls need a current GL context.
 */
#include "engine/backends/sdl/texture_cache.h"

#include <cstdint>

#include "engine/render/texture_2d.h"

namespace engine {

GLuint MakeTexture(int width, int height, const void* rgba, GLenum wrap) {
    GLuint id = 0;
    glGenTextures(1, &id);
    glBindTexture(GL_TEXTURE_2D, id);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    // Only level 0 is supplied, and GL's default minifying filter needs mipmaps, so without this
    // the texture would be incomplete.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GLint(wrap));
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GLint(wrap));
    return id;
}

TextureCache::TextureCache() {
    const uint8_t white[4] = {255, 255, 255, 255};
    white_ = MakeTexture(1, 1, white, GL_REPEAT);
}

TextureCache::~TextureCache() {
    for (auto& [texture, entry] : entries_) glDeleteTextures(1, &entry.id);
    glDeleteTextures(1, &white_);
}

GLuint TextureCache::Get(const std::shared_ptr<Texture>& texture) {
    auto* image = dynamic_cast<const Texture2D*>(texture.get());
    // Four bytes a pixel: 64 x 64 needs 16384. Fewer would make GL read past the end of the
    // vector.
    if (!image || image->width <= 0 || image->height <= 0 ||
        image->pixels.size() < size_t(image->width) * size_t(image->height) * 4)
        return white_;
    Entry& entry = entries_[texture.get()];
    // A new image can get a dead one's address, so finding the key is not enough; the weak pointer
    // tells them apart. A new entry's pointer is empty and so uploads too.
    if (entry.texture.lock() != texture || entry.version != image->version()) {
        entry.texture = texture;
        Upload(*image, entry);
    }
    return entry.id;
}

void TextureCache::Upload(const Texture2D& image, Entry& entry) {
    ++uploads_;
    // The same size keeps the storage and the id; another size gets a new id, so callers should
    // ask Get again rather than keep one.
    if (entry.id && entry.width == image.width && entry.height == image.height) {
        glBindTexture(GL_TEXTURE_2D, entry.id);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, image.width, image.height, GL_RGBA, GL_UNSIGNED_BYTE,
                        image.pixels.data());
    } else {
        if (entry.id) glDeleteTextures(1, &entry.id);
        // Materials scroll their textures by offset, so they repeat.
        entry.id = MakeTexture(image.width, image.height, image.pixels.data(), GL_REPEAT);
        entry.width = image.width;
        entry.height = image.height;
    }
    entry.version = image.version();
}

void TextureCache::Sweep() {
    for (auto it = entries_.begin(); it != entries_.end();) {
        if (it->second.texture.expired()) {
            glDeleteTextures(1, &it->second.id);
            it = entries_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace engine
