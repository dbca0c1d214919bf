#pragma once
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/backends/sdl/gl.h"
#include "engine/math/rect.h"

namespace engine {

class FontAtlas;
class Texture2D;

// The UI's small textures packed into the font atlas's texture, in the rows below the glyphs,
// so that a canvas's panels, icons and texts draw from one texture in a few batches. Each sits
// in a one-texel ring of its own opposite edges, so that filtering at its borders reads what
// its own repeating texture would.
class SpriteAtlas {
public:
    // Larger textures keep their own.
    static constexpr int kMaxSide = 512;

    explicit SpriteAtlas(FontAtlas& font);

    // The atlas texture and where `texture`'s pixels lie in it, as a rectangle in texture
    // coordinates; placed and uploaded first if need be, again when its version changed.
    // False for a texture without pixels, too large or finding no room.
    bool Find(const std::shared_ptr<Texture2D>& texture, GLuint& atlas, Rect& uv);
    // Forgets the textures nobody holds any more; if any went, the rest are packed again as
    // they are next drawn. Called between frames.
    void Sweep();

private:
    struct Entry {
        std::weak_ptr<const Texture2D> texture;
        int x = 0, y = 0, width = 0, height = 0;  // the texture's own texels, inside the ring
        uint32_t version = 0;
    };
    struct Shelf {
        int y, height, used;
    };

    bool Place(int width, int height, int& x, int& y);
    void Upload(const Texture2D& image, const Entry& entry);

    FontAtlas& font_;
    std::unordered_map<const Texture2D*, Entry> entries_;
    std::vector<Shelf> shelves_;
    int top_ = 0;  // first sprite row no shelf holds yet
    std::vector<unsigned char> ring_;  // a texture with its ring, on its way up
};

}  // namespace engine
