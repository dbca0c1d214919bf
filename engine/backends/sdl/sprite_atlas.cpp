/*
 * Packs small textures into rows of the font atlas's texture, so that sprites and glyphs can be
 * drawn from one binding. Find checks the image, drops an outdated entry, takes a place on a shelf
 * if needed and uploads when the version has changed. Shelves only fill up; room comes back when
 * Sweep resets the whole layout. Rectangles from Find may be stale after that, so Sweep belongs
 * between frames.
 */
#include "engine/backends/sdl/sprite_atlas.h"

#include <cstring>

#include "engine/backends/sdl/font_atlas.h"
#include "engine/render/texture_2d.h"

namespace engine {

namespace {

// Texels copied from the opposite edge around each sprite, so that filtering at its border wraps
// round instead of picking up a neighbour.
constexpr int kRing = 1;

}  // namespace

SpriteAtlas::SpriteAtlas(FontAtlas& font) : font_(font) {}

// Returns false, with the outputs untouched, when the image is empty, too large, short of pixels
// or finds no room.
bool SpriteAtlas::Find(const std::shared_ptr<Texture2D>& texture, GLuint& atlas, Rect& uv) {
    const Texture2D* image = texture.get();
    if (!image || image->width <= 0 || image->height <= 0 || image->width > kMaxSide || image->height > kMaxSide ||
        image->pixels.size() < size_t(image->width) * size_t(image->height) * 4)
        return false;
    auto it = entries_.find(image);
    // A live entry's texture cannot have been replaced at its address.
    if (it != entries_.end() && it->second.texture.expired()) {
        entries_.erase(it);
        it = entries_.end();
    }
    // A resized image needs a new block; its old one stays taken until the shelves are reset.
    if (it != entries_.end() && (it->second.width != image->width || it->second.height != image->height)) {
        entries_.erase(it);
        it = entries_.end();
    }
    if (it == entries_.end()) {
        Entry entry;
        // A 30 x 20 image reserves 32 x 22, and the entry then points past the ring at the image
        // itself.
        if (!Place(image->width + 2 * kRing, image->height + 2 * kRing, entry.x, entry.y)) return false;
        entry.x += kRing;
        entry.y += kRing;
        entry.texture = texture;
        entry.width = image->width;
        entry.height = image->height;
        entry.version = image->version() + 1;  // uploaded below
        it = entries_.emplace(image, entry).first;
    }
    atlas = font_.texture();
    Entry& entry = it->second;
    if (entry.version != image->version()) {
        Upload(*image, entry);
        entry.version = image->version();
    }
    constexpr float w = float(FontAtlas::kSize), h = float(FontAtlas::kTextureRows);
    uv = {float(entry.x) / w, float(entry.y) / h, float(entry.width) / w, float(entry.height) / h};
    return true;
}

// Writes x and y only on success. A block 20 high goes on a 40 high shelf rather than an 80 high
// one, and a new shelf opens only when none has room.
bool SpriteAtlas::Place(int width, int height, int& x, int& y) {
    if (width > FontAtlas::kSize) return false;
    // The lowest shelf that fits, so small sprites do not take tall shelves.
    Shelf* best = nullptr;
    for (Shelf& shelf : shelves_)
        if (shelf.height >= height && shelf.used + width <= FontAtlas::kSize && (!best || shelf.height < best->height))
            best = &shelf;
    if (!best) {
        if (top_ + height > FontAtlas::kSpriteRows) return false;
        shelves_.push_back({top_, height, 0});
        top_ += height;
        best = &shelves_.back();
    }
    x = best->used;
    // Shelves count from 0, but the sprite rows start kSize rows down in the shared texture.
    y = FontAtlas::kSize + best->y;
    best->used += width;
    return true;
}

void SpriteAtlas::Upload(const Texture2D& image, const Entry& entry) {
    // Row r of the block is row (r - ring) of the texture, wrapped, and so are its columns.
    const int w = image.width, h = image.height;
    const int bw = w + 2 * kRing, bh = h + 2 * kRing;
    ring_.resize(size_t(bw) * size_t(bh) * 4);
    for (int r = 0; r < bh; ++r) {
        // Adding h keeps the remainder from going negative: for h = 4, block row 0 takes texture
        // row 3 and block row 5 takes row 0.
        const int sr = (r - kRing + h) % h;
        const uint8_t* src = image.pixels.data() + size_t(sr) * size_t(w) * 4;
        unsigned char* dst = ring_.data() + size_t(r) * size_t(bw) * 4;
        std::memcpy(dst + kRing * 4, src, size_t(w) * 4);
        for (int k = 0; k < kRing; ++k) {
            // The left ring gets the row's last texel and the right ring its first.
            std::memcpy(dst + size_t(k) * 4, src + size_t(w - kRing + k) * 4, 4);
            std::memcpy(dst + size_t(kRing + w + k) * 4, src + size_t(k) * 4, 4);
        }
    }
    glActiveTexture(GL_TEXTURE0 + FontAtlas::kUploadUnit);
    glBindTexture(GL_TEXTURE_2D, font_.texture());
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexSubImage2D(GL_TEXTURE_2D, 0, entry.x - kRing, entry.y - kRing, bw, bh, GL_RGBA, GL_UNSIGNED_BYTE, ring_.data());
    glActiveTexture(GL_TEXTURE0);
}

// One expired texture resets everything, since a shelf cannot give back a single block. Sprites
// still in use are placed and uploaded again by their next Find.
void SpriteAtlas::Sweep() {
    bool gone = false;
    for (auto it = entries_.begin(); it != entries_.end();) {
        if (it->second.texture.expired()) {
            it = entries_.erase(it);
            gone = true;
        } else {
            ++it;
        }
    }
    if (!gone) return;
    entries_.clear();
    shelves_.clear();
    top_ = 0;
}

}  // namespace engine
