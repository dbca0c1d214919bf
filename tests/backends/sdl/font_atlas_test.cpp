// Glyphs reach the atlas texture as white with their coverage in alpha, inside a ring of clear
// white texels, whatever the texture held there before: filtering at a glyph's edges reads
// nothing of a neighbour or of a glyph from before the atlas filled up and started again.
#include <cmath>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

// The font library's own rasteriser, a private copy, tells what each glyph covers.
#define STBTT_STATIC
#define STB_TRUETYPE_IMPLEMENTATION
#include <stb/stb_truetype.h>

#include "backends/sdl/window_test_support.h"
#include "engine/backends/sdl/font_atlas.h"
#include "engine/backends/sdl/gl.h"

namespace sdl_test {
namespace {

constexpr uint32_t kFullBlock = 0x2588;  // a glyph covering its whole box
constexpr int kW = FontAtlas::kSize, kH = FontAtlas::kTextureRows;

// A glyph's texels in the atlas, [x0, x1) x [y0, y1), rows from the top.
struct Box {
    int x0, y0, x1, y1;
};

Box BoxOf(const FontAtlas::Glyph& g) {
    return {int(std::lround(g.u0 * kW)), int(std::lround(g.v1 * kH)), int(std::lround(g.u1 * kW)),
            int(std::lround(g.v0 * kH))};
}

std::vector<uint8_t> ReadTexture(GLuint texture) {
    std::vector<uint8_t> rgba(size_t(kW) * kH * 4);
    glBindTexture(GL_TEXTURE_2D, texture);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glGetTexImage(GL_TEXTURE_2D, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    glBindTexture(GL_TEXTURE_2D, 0);
    return rgba;
}

const uint8_t* Texel(const std::vector<uint8_t>& rgba, int x, int y) { return &rgba[(size_t(y) * kW + size_t(x)) * 4]; }

// Every texel of the box is white, and the ring round it (inside the glyph rows) clear white.
::testing::AssertionResult InClearRing(const std::vector<uint8_t>& rgba, Box b) {
    for (int y = b.y0 - 1; y <= b.y1; ++y)
        for (int x = b.x0 - 1; x <= b.x1; ++x) {
            if (x < 0 || y < 0 || x >= kW || y >= FontAtlas::kSize) continue;
            const uint8_t* t = Texel(rgba, x, y);
            const bool ring = x < b.x0 || y < b.y0 || x >= b.x1 || y >= b.y1;
            if (t[0] != 255 || t[1] != 255 || t[2] != 255 || (ring && t[3] != 0))
                return ::testing::AssertionFailure()
                       << (ring ? "ring" : "glyph") << " texel (" << x << ", " << y << ") of box (" << b.x0 << ", "
                       << b.y0 << ")-(" << b.x1 << ", " << b.y1 << ") is (" << int(t[0]) << ", " << int(t[1]) << ", "
                       << int(t[2]) << ", " << int(t[3]) << ")";
        }
    return ::testing::AssertionSuccess();
}

// The coverage of the box's texels, row by row.
std::vector<uint8_t> Coverage(const std::vector<uint8_t>& rgba, Box b) {
    std::vector<uint8_t> alpha;
    for (int y = b.y0; y < b.y1; ++y)
        for (int x = b.x0; x < b.x1; ++x) alpha.push_back(Texel(rgba, x, y)[3]);
    return alpha;
}

// A face's coverage of a glyph at a size in pixels per em, rendered alone.
class Face {
public:
    explicit Face(const char* path) {
        std::ifstream in(path, std::ios::binary);
        data_.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        ok_ = !data_.empty() && stbtt_InitFont(&info_, data_.data(), 0);
    }
    bool ok() const { return ok_; }
    std::vector<uint8_t> Coverage(uint32_t codepoint, int size, int& width, int& height) const {
        const float scale = stbtt_ScaleForMappingEmToPixels(&info_, float(size));
        int x = 0, y = 0;
        unsigned char* bitmap = stbtt_GetCodepointBitmap(&info_, scale, scale, int(codepoint), &width, &height, &x, &y);
        std::vector<uint8_t> out(bitmap, bitmap + size_t(width) * size_t(height));
        stbtt_FreeBitmap(bitmap, nullptr);
        return out;
    }

private:
    std::vector<unsigned char> data_;
    stbtt_fontinfo info_{};
    bool ok_ = false;
};

class FontAtlasUpload : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        ASSERT_TRUE(atlas.loaded()) << "fonts-dejavu-core is not installed";
        ASSERT_TRUE(regular.ok() && bold.ok());
    }

    // The glyph's texels hold what the face covers, and its ring is clear.
    ::testing::AssertionResult Holds(const std::vector<uint8_t>& rgba, Box box, uint32_t codepoint, int size,
                                     bool isBold) const {
        int w = 0, h = 0;
        const std::vector<uint8_t> expected = (isBold ? bold : regular).Coverage(codepoint, size, w, h);
        if (w != box.x1 - box.x0 || h != box.y1 - box.y0)
            return ::testing::AssertionFailure() << "box " << box.x1 - box.x0 << " x " << box.y1 - box.y0
                                                 << ", the glyph is " << w << " x " << h;
        if (Coverage(rgba, box) != expected) return ::testing::AssertionFailure() << "the coverage differs";
        return InClearRing(rgba, box);
    }

    FontAtlas atlas;
    Face regular{"/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"};
    Face bold{"/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"};
};

TEST_F(FontAtlasUpload, GlyphsFoundOverSeveralFramesEachSitInAClearRing) {
    struct Found {
        uint32_t codepoint;
        int size;
        bool bold;
        Box box;
    };
    std::vector<Found> found;
    const std::string text = "Wg@|fi.";
    // Gathered a few at a time, the texture taken between, as frames do.
    for (int size : {12, 31, 64, 200})
        for (bool bold : {false, true}) {
            for (char c : text) {
                const FontAtlas::Glyph* g = atlas.Find(uint32_t(c), size, bold, false);
                ASSERT_NE(g, nullptr) << c;
                found.push_back({uint32_t(c), size, bold, BoxOf(*g)});
            }
            atlas.texture();
        }
    const std::vector<uint8_t> rgba = ReadTexture(atlas.texture());
    for (const Found& f : found)
        EXPECT_TRUE(Holds(rgba, f.box, f.codepoint, f.size, f.bold))
            << "'" << char(f.codepoint) << "' at " << f.size << (f.bold ? " bold" : "");
}

TEST_F(FontAtlasUpload, AGlyphAfterTheAtlasStartedAgainReadsNothingOfTheGlyphsBefore) {
    // Full blocks at falling sizes fill the atlas until it starts again at its first place,
    // where a larger block was before.
    const FontAtlas::Glyph* first = atlas.Find(kFullBlock, 512, false, false);
    ASSERT_NE(first, nullptr) << "the font has no full block";
    const Box firstBox = BoxOf(*first);
    atlas.texture();
    int size = 511;
    Box again{};
    for (; size > 400; --size) {
        const FontAtlas::Glyph* g = atlas.Find(kFullBlock, size, false, false);
        ASSERT_NE(g, nullptr);
        const Box b = BoxOf(*g);
        atlas.texture();
        if (b.x0 == firstBox.x0 && b.y0 == firstBox.y0) {
            again = b;
            break;
        }
    }
    ASSERT_GT(size, 400) << "the atlas never filled up";
    ASSERT_LT(again.x1, firstBox.x1) << "the larger block was there before";
    // A glyph beside it, packed after the start again too.
    const FontAtlas::Glyph* beside = atlas.Find('o', 300, true, false);
    ASSERT_NE(beside, nullptr);
    const Box besideBox = BoxOf(*beside);

    const std::vector<uint8_t> rgba = ReadTexture(atlas.texture());
    EXPECT_TRUE(Holds(rgba, again, kFullBlock, size, false));
    EXPECT_TRUE(Holds(rgba, besideBox, 'o', 300, true));
    EXPECT_EQ(Texel(rgba, (again.x0 + again.x1) / 2, (again.y0 + again.y1) / 2)[3], 255) << "the block covers its box";
}

}  // namespace
}  // namespace sdl_test
