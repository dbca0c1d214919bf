// Sliced and tiled images: the sprite's border keeps its size in canvas units, the middle
// stretches or repeats.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "engine/backends/sdl/image_fill.h"
#include "engine/render/sprite.h"

using namespace engine;

namespace {

// One rectangle of the output: where it lies (canvas units) and what it reads (sprite pixels).
struct Cell {
    float x0, y0, x1, y1;
    float u0, v0, u1, v1;
};

// ImageTriangles gives positions as shares of the rectangle and uvs as shares of the sprite, so
// both are multiplied back here: 0.05 of a 400-unit width is 20. Each quad is six vertices whose
// first and third are opposite corners; a change to that order would make the cells built here
// wrong.
std::vector<Cell> Cells(const Image& image, Vector2 size, float spriteW, float spriteH) {
    std::vector<ImageVertex> v;
    ImageTriangles(image, size, v);
    EXPECT_EQ(v.size() % 6, 0u);
    std::vector<Cell> cells;
    for (size_t i = 0; i + 5 < v.size(); i += 6) {
        const ImageVertex lo = v[i], hi = v[i + 2];  // first and third corner of the quad
        cells.push_back({lo.position.x * size.x, lo.position.y * size.y, hi.position.x * size.x, hi.position.y * size.y,
                         lo.uv.x * spriteW, lo.uv.y * spriteH, hi.uv.x * spriteW, hi.uv.y * spriteH});
    }
    return cells;
}

// Sorted distinct edges along one axis.
std::vector<float> Edges(const std::vector<Cell>& cells, bool xAxis) {
    std::vector<float> e;
    for (const Cell& c : cells) {
        const float ends[2] = {xAxis ? c.x0 : c.y0, xAxis ? c.x1 : c.y1};
        for (float v : ends) {
            bool known = false;
            // Cells that meet each bring their own copy of the shared edge, so values within 0.001
            // count as one. Nine cells of a sliced image give four edges an axis, not eighteen.
            for (float k : e) known = known || std::abs(k - v) < 1e-3f;
            if (!known) e.push_back(v);
        }
    }
    std::sort(e.begin(), e.end());
    return e;
}

void ExpectEdges(const std::vector<float>& actual, std::vector<float> expected) {
    ASSERT_EQ(actual.size(), expected.size());
    for (size_t i = 0; i < actual.size(); ++i) EXPECT_NEAR(actual[i], expected[i], 1e-3f) << i;
}

// At the default 100 pixels per unit and a multiplier of 1, one sprite pixel is one canvas unit,
// so the tests can read expected edges straight from the border sizes.
std::shared_ptr<Sprite> MakeSprite(float size, Vector4 border, float ppu = 100) {
    auto s = std::make_shared<Sprite>();
    s->rect = {0, 0, size, size};
    s->border = border;
    s->pixelsPerUnit = ppu;
    return s;
}

}  // namespace

TEST(SlicedImage, CornersKeepTheirSizeAndTheMiddleStretches) {
    Image image;
    image.type = ImageType::Sliced;
    image.sprite = MakeSprite(64, {20, 20, 20, 20});
    const auto cells = Cells(image, {400, 100}, 64, 64);
    ASSERT_EQ(cells.size(), 9u);
    ExpectEdges(Edges(cells, true), {0, 20, 380, 400});
    ExpectEdges(Edges(cells, false), {0, 20, 80, 100});
    for (const Cell& c : cells) {
        // Each cell reads the matching ninth of the sprite: corners 20 pixels, the middle 24.
        const float expectU0 = c.x0 == 0 ? 0 : c.x0 == 20 ? 20 : 44;
        // In sprite pixels the columns are 0 to 20, 20 to 44 and 44 to 64, the second cut falling
        // at 64 - 20.
        const float expectU1 = c.x1 == 20 ? 20 : c.x1 == 380 ? 44 : 64;
        EXPECT_NEAR(c.u0, expectU0, 1e-3f);
        EXPECT_NEAR(c.u1, expectU1, 1e-3f);
        if (c.x1 - c.x0 == 20 && c.y1 - c.y0 == 20) {
            EXPECT_NEAR(c.u1 - c.u0, 20, 1e-3f) << "a corner drawn 1:1";
        }
    }
}

TEST(SlicedImage, BordersFollowTheUnitsAndShrinkWhenTheyDoNotFit) {
    struct Case {
        const char* name;
        Vector2 size;
        Vector4 border;  // left, bottom, right, top
        float ppu, multiplier;
        bool fillCenter;
        std::vector<float> xEdges;
        size_t cells;
    };
    // When the borders exceed the width, both shrink by one factor: 30 / (20 + 20) = 0.75 makes
    // them 15 each, and 20 / (10 + 30) = 0.5 makes them 5 and 15. The middle column then has no
    // width and gives no cells, leaving 2 x 3 = 6. Otherwise a border measures pixels x 100 / (ppu
    // x multiplier), so 20 pixels become 10 units at 200 ppu or at a multiplier of 2.
    const Case cases[] = {
        {"too narrow: both sides halve", {30, 100}, {20, 20, 20, 20}, 100, 1, true, {0, 15, 30}, 6},
        {"uneven sides keep their ratio", {20, 100}, {10, 20, 30, 20}, 100, 1, true, {0, 5, 20}, 6},
        {"two pixels a unit", {200, 100}, {20, 20, 20, 20}, 100, 2, true, {0, 10, 190, 200}, 9},
        {"a denser sprite", {200, 100}, {20, 20, 20, 20}, 200, 1, true, {0, 10, 190, 200}, 9},
        {"a frame without its middle", {200, 100}, {20, 20, 20, 20}, 100, 1, false, {0, 20, 180, 200}, 8},
        {"no border stretches whole", {200, 100}, {0, 0, 0, 0}, 100, 1, true, {0, 200}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Image image;
        image.type = ImageType::Sliced;
        image.sprite = MakeSprite(64, c.border, c.ppu);
        image.pixelsPerUnitMultiplier = c.multiplier;
        image.fillCenter = c.fillCenter;
        const auto cells = Cells(image, c.size, 64, 64);
        EXPECT_EQ(cells.size(), c.cells);
        ExpectEdges(Edges(cells, true), c.xEdges);
    }
    // Without a sprite there is nothing to slice: one plain rectangle.
    Image plain;
    plain.type = ImageType::Sliced;
    EXPECT_EQ(Cells(plain, {200, 100}, 1, 1).size(), 1u);
}

TEST(TiledImage, TheMiddleRepeatsAtItsSizeAndTheLastTileIsCut) {
    Image image;
    image.type = ImageType::Tiled;
    image.sprite = MakeSprite(64, {});
    auto cells = Cells(image, {160, 64}, 64, 64);
    ASSERT_EQ(cells.size(), 3u);
    ExpectEdges(Edges(cells, true), {0, 64, 128, 160});
    // Sorted so that the indexes below run left to right whatever order the quads came in.
    std::sort(cells.begin(), cells.end(), [](const Cell& a, const Cell& b) { return a.x0 < b.x0; });
    EXPECT_NEAR(cells[0].u1, 64, 1e-3f);
    EXPECT_NEAR(cells[2].u0, 0, 1e-3f);
    EXPECT_NEAR(cells[2].u1, 32, 1e-3f) << "half a tile shows half the sprite";

    // With a border: corners as sliced, the 24-pixel middle repeats between them.
    image.sprite = MakeSprite(64, {20, 20, 20, 20});
    cells = Cells(image, {200, 64}, 64, 64);
    // The middle is 200 - 40 = 160 wide: six tiles of 24 reach 20 + 144 = 164, and the seventh is
    // cut to 16 before the right border at 180.
    ExpectEdges(Edges(cells, true), {0, 20, 44, 68, 92, 116, 140, 164, 180, 200});
    for (const Cell& c : cells)
        if (std::abs(c.x0 - 164) < 1e-3f) {
            EXPECT_NEAR(c.u1 - c.u0, 16, 1e-3f);
        }
}

TEST(TiledImage, ATinyTileOverAHugeRectangleStaysBoundedAndCoversIt) {
    Image image;
    image.type = ImageType::Tiled;
    image.sprite = MakeSprite(3, {1, 1, 1, 1});  // a one-pixel middle
    const auto cells = Cells(image, {20000, 2}, 3, 3);
    const auto edges = Edges(cells, true);
    // One tile for each of the 19998 units between the borders would give thousands of edges, so
    // staying under 100 means the tile count has to be capped.
    EXPECT_LT(edges.size(), 100u);
    EXPECT_NEAR(edges.front(), 0, 1e-3f);
    // Floats near 20000 lie about 0.002 apart, so the 0.001 used elsewhere would be finer than the
    // type can hold.
    EXPECT_NEAR(edges.back(), 20000, 0.5f);
    for (size_t i = 1; i < edges.size(); ++i) EXPECT_GT(edges[i], edges[i - 1]);
}
