#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/backends/sdl/gl.h"

namespace engine {

// Glyphs of the installed DejaVu Sans faces, rasterised at the pixel sizes asked for into
// the top kSize x kSize texels of one texture the first time each is needed. The glyphs read
// as white with the coverage in alpha, so the sprite shader draws them tinted; each is
// uploaded with a ring of clear white texels, so that filtering at its edges never reads what
// the texture held there before (a glyph of an atlas that filled up and started again). The
// texels no glyph's ring covers are never drawn and hold whatever they held. The rows below
// hold the UI's sprites (SpriteAtlas), so that a canvas draws its texts and images from one
// texture.
class FontAtlas {
public:
    static constexpr int kSize = 2048;
    static constexpr int kSpriteRows = 1024;
    static constexpr int kTextureRows = kSize + kSpriteRows;

    // A glyph's box relative to the pen on the baseline (y up), its texture corners and advance.
    struct Glyph {
        float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
        float u0 = 0, v0 = 0, u1 = 0, v1 = 0;
        float advance = 0;
    };
    struct Metrics {
        float ascent = 0, descent = 0, lineHeight = 0;  // pixels; descent is negative
    };

    FontAtlas();
    ~FontAtlas();
    FontAtlas(const FontAtlas&) = delete;
    FontAtlas& operator=(const FontAtlas&) = delete;

    // False when no font could be read; text is then not drawn.
    bool loaded() const { return faces_[0].info != nullptr; }
    // Null for a character the fonts do not have (or without fonts).
    const Glyph* Find(uint32_t codepoint, int pixelSize, bool bold, bool italic);
    Metrics MetricsFor(int pixelSize) const;
    // The texture (made on first use, with a GL context current), with any glyphs added since
    // the last call uploaded.
    GLuint texture();
    // Texture uploads bind on this unit, so that no pass's bound textures change under it.
    static constexpr int kUploadUnit = 3;

private:
    struct Face;
    // Atlas texels [x0, x1) x [y0, y1).
    struct Box {
        int x0, y0, x1, y1;
    };
    int FaceIndex(bool bold, bool italic) const;
    bool Pack(int face, uint32_t codepoint, int pixelSize);
    void Reset();
    void Upload(const Box& glyph);

    struct Face {
        std::shared_ptr<const unsigned char> data;  // the file, mapped
        std::shared_ptr<void> info;                  // stbtt_fontinfo
    };
    std::array<Face, 4> faces_;
    std::unordered_map<uint64_t, Glyph> glyphs_;
    std::unique_ptr<unsigned char[]> pixels_;  // the glyphs' coverage, kSize x kSize
    std::vector<unsigned char> rgba_;  // a glyph on its way to the texture
    std::vector<Box> pending_;         // glyphs packed since the last upload
    std::shared_ptr<void> packer_;  // stbtt_pack_context
    GLuint texture_ = 0;
    bool packing_ = false;
};

}  // namespace engine
