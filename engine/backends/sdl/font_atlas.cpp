#include "engine/backends/sdl/font_atlas.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#define STB_TRUETYPE_IMPLEMENTATION
#define STB_RECT_PACK_IMPLEMENTATION
#include <stb/stb_rect_pack.h>
#include <stb/stb_truetype.h>

namespace engine {

namespace {

// Regular, bold, italic, bold italic (Debian's fonts-dejavu-core).
constexpr std::array<const char*, 4> kFacePaths = {
    "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
    "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf",
    "/usr/share/fonts/truetype/dejavu/DejaVuSans-Oblique.ttf",
    "/usr/share/fonts/truetype/dejavu/DejaVuSans-BoldOblique.ttf",
};
constexpr int kMaxPixelSize = 512;

// The face's file mapped, not read: only the pages the glyphs look at are ever loaded, and a
// start-up spends no time filling a copy of all four faces.
std::shared_ptr<const unsigned char> MapFile(const char* path) {
    const int fd = open(path, O_RDONLY | O_CLOEXEC);
    if (fd < 0) return nullptr;
    struct stat info {};
    void* mapped = MAP_FAILED;
    if (fstat(fd, &info) == 0 && info.st_size > 0)
        mapped = mmap(nullptr, size_t(info.st_size), PROT_READ, MAP_PRIVATE, fd, 0);
    close(fd);
    if (mapped == MAP_FAILED) return nullptr;
    const size_t size = size_t(info.st_size);
    return {static_cast<const unsigned char*>(mapped), [size](const unsigned char* p) {
                munmap(const_cast<unsigned char*>(p), size);
            }};
}

uint64_t Key(int face, uint32_t codepoint, int pixelSize) {
    return (uint64_t(face) << 48) | (uint64_t(pixelSize) << 32) | codepoint;
}

// Immutable storage needs no pixels, so a driver that queues GL calls on a thread of its own
// (Mesa's glthread) can clear the large texture there instead of on the caller's thread.
bool HasTextureStorage() {
    GLint count = 0;
    glGetIntegerv(GL_NUM_EXTENSIONS, &count);
    for (GLint i = 0; i < count; ++i) {
        const auto* name = reinterpret_cast<const char*>(glGetStringi(GL_EXTENSIONS, GLuint(i)));
        if (name && std::strcmp(name, "GL_ARB_texture_storage") == 0) return true;
    }
    return false;
}

stbtt_fontinfo& Info(const std::shared_ptr<void>& p) { return *static_cast<stbtt_fontinfo*>(p.get()); }

}  // namespace

FontAtlas::FontAtlas() {
    for (size_t i = 0; i < faces_.size(); ++i) {
        Face& face = faces_[i];
        face.data = MapFile(kFacePaths[i]);
        if (!face.data) continue;
        auto info = std::make_shared<stbtt_fontinfo>();
        if (!stbtt_InitFont(info.get(), face.data.get(), stbtt_GetFontOffsetForIndex(face.data.get(), 0))) {
            face.data.reset();
            continue;
        }
        face.info = info;
    }
    if (!loaded()) std::fprintf(stderr, "overlane: no font at %s, text is not drawn\n", kFacePaths[0]);
    // Not cleared here: the packer clears it as it begins.
    pixels_.reset(new unsigned char[size_t(kSize) * kSize]);
    packer_ = std::make_shared<stbtt_pack_context>();
    Reset();
}

FontAtlas::~FontAtlas() {
    if (packing_) stbtt_PackEnd(static_cast<stbtt_pack_context*>(packer_.get()));
    if (texture_) glDeleteTextures(1, &texture_);
}

void FontAtlas::Reset() {
    auto* pc = static_cast<stbtt_pack_context*>(packer_.get());
    if (packing_) stbtt_PackEnd(pc);
    glyphs_.clear();
    pending_.clear();
    // Clears the pixels: the padding it leaves between glyphs must read as clear.
    packing_ = stbtt_PackBegin(pc, pixels_.get(), kSize, kSize, 0, 1, nullptr) != 0;
}

int FontAtlas::FaceIndex(bool bold, bool italic) const {
    const int wanted = (bold ? 1 : 0) + (italic ? 2 : 0);
    return faces_[size_t(wanted)].info ? wanted : 0;
}

const FontAtlas::Glyph* FontAtlas::Find(uint32_t codepoint, int pixelSize, bool bold, bool italic) {
    if (!loaded() || pixelSize <= 0) return nullptr;
    if (pixelSize > kMaxPixelSize) pixelSize = kMaxPixelSize;
    const int face = FaceIndex(bold, italic);
    auto it = glyphs_.find(Key(face, codepoint, pixelSize));
    if (it != glyphs_.end()) return &it->second;
    if (!stbtt_FindGlyphIndex(&Info(faces_[size_t(face)].info), int(codepoint))) return nullptr;
    // A full atlas starts again; glyphs already gathered this frame show next frame.
    if (!Pack(face, codepoint, pixelSize)) {
        Reset();
        if (!Pack(face, codepoint, pixelSize)) return nullptr;
    }
    return &glyphs_.at(Key(face, codepoint, pixelSize));
}

bool FontAtlas::Pack(int face, uint32_t codepoint, int pixelSize) {
    auto* pc = static_cast<stbtt_pack_context*>(packer_.get());
    stbtt_packedchar packed{};
    if (!stbtt_PackFontRange(pc, faces_[size_t(face)].data.get(), 0, STBTT_POINT_SIZE(float(pixelSize)),
                             int(codepoint), 1, &packed))
        return false;
    // Atlas rows are uploaded top row first at v = 0, so v grows downwards like the rows.
    Glyph g;
    g.x0 = packed.xoff;
    g.x1 = packed.xoff2;
    g.y0 = -packed.yoff2;
    g.y1 = -packed.yoff;
    g.u0 = float(packed.x0) / kSize;
    g.u1 = float(packed.x1) / kSize;
    g.v0 = float(packed.y1) / kTextureRows;  // bottom edge
    g.v1 = float(packed.y0) / kTextureRows;  // top edge
    g.advance = packed.xadvance;
    glyphs_.emplace(Key(face, codepoint, pixelSize), g);
    if (packed.x1 > packed.x0 && packed.y1 > packed.y0) pending_.push_back({packed.x0, packed.y0, packed.x1, packed.y1});
    return true;
}

FontAtlas::Metrics FontAtlas::MetricsFor(int pixelSize) const {
    if (!loaded()) return {};
    const stbtt_fontinfo& info = Info(faces_[0].info);
    int ascent = 0, descent = 0, gap = 0;
    stbtt_GetFontVMetrics(&info, &ascent, &descent, &gap);
    const float scale = stbtt_ScaleForMappingEmToPixels(&info, float(pixelSize));
    return {float(ascent) * scale, float(descent) * scale, float(ascent - descent + gap) * scale};
}

GLuint FontAtlas::texture() {
    if (texture_ && pending_.empty()) return texture_;
    glActiveTexture(GL_TEXTURE0 + kUploadUnit);
    if (!texture_) {
        glGenTextures(1, &texture_);
        glBindTexture(GL_TEXTURE_2D, texture_);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        if (HasTextureStorage()) glTexStorage2D(GL_TEXTURE_2D, 1, GL_RGBA8, kSize, kTextureRows);
        else glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, kSize, kTextureRows, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    } else {
        glBindTexture(GL_TEXTURE_2D, texture_);
    }
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    for (const Box& glyph : pending_) Upload(glyph);
    pending_.clear();
    glActiveTexture(GL_TEXTURE0);
    return texture_;
}

void FontAtlas::Upload(const Box& glyph) {
    // The glyph and the packer's one-texel padding all round it (the atlas's edges aside), as
    // white with the coverage in alpha; the padding is clear in the packer's pixels.
    const int x0 = std::max(glyph.x0 - 1, 0), y0 = std::max(glyph.y0 - 1, 0);
    const int x1 = std::min(glyph.x1 + 1, kSize), y1 = std::min(glyph.y1 + 1, kSize);
    const size_t w = size_t(x1 - x0);
    rgba_.resize(w * size_t(y1 - y0) * 4);
    unsigned char* to = rgba_.data();
    for (int y = y0; y < y1; ++y) {
        const unsigned char* from = pixels_.get() + size_t(y) * kSize + size_t(x0);
        for (size_t x = 0; x < w; ++x, to += 4) {
            to[0] = to[1] = to[2] = 255;
            to[3] = from[x];
        }
    }
    glTexSubImage2D(GL_TEXTURE_2D, 0, x0, y0, x1 - x0, y1 - y0, GL_RGBA, GL_UNSIGNED_BYTE, rgba_.data());
}

}  // namespace engine
