#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/core/runtime.h"
#include "engine/host/engine_runtime.h"
#include "engine/render/material.h"
#include "engine/render/placeholder_art.h"
#include "engine/render/render_placeholders.h"
#include "engine/render/sprite.h"

using namespace engine;

namespace {

// An asset kind the placeholders do not cover: loading it gives null unless a test registers its
// own generator.
struct Clip : Asset {};

// Starts a runtime of its own for the call, so two calls with one path compare two separate
// generations, not one cached texture. The bytes are copied out before the runtime ends.
std::vector<uint8_t> PixelsOf(const std::string& path) {
    EngineRuntime rt;
    RegisterRenderPlaceholders(Resources::Get());
    return Resources::Load<Texture2D>(path)->pixels;
}

// Which pixels differ from the bottom-left corner, which is always background.
std::vector<bool> InkMask(const std::vector<uint8_t>& pixels) {
    // Four bytes make a pixel. Alpha is left out of the comparison below, so ink is judged by
    // colour alone.
    std::vector<bool> mask(pixels.size() / 4);
    for (size_t i = 0; i < mask.size(); ++i)
        for (size_t k = 0; k < 3; ++k) mask[i] = mask[i] || pixels[i * 4 + k] != pixels[k];
    return mask;
}

// Starts inside out, so the first ink pixel sets all four sides. A mask without ink leaves xMax at
// -1, which is how callers tell that nothing was drawn.
struct Box {
    int xMin = PlaceholderArt::Size, yMin = PlaceholderArt::Size, xMax = -1, yMax = -1;
};

Box InkBox(const std::vector<bool>& mask) {
    Box box;
    for (int y = 0; y < PlaceholderArt::Size; ++y)
        for (int x = 0; x < PlaceholderArt::Size; ++x) {
            if (!mask[size_t(y * PlaceholderArt::Size + x)]) continue;
            box = {std::min(box.xMin, x), std::min(box.yMin, y), std::max(box.xMax, x), std::max(box.yMax, y)};
        }
    return box;
}

}  // namespace

TEST(RenderPlaceholders, SamePathGivesTheSamePixelsInEveryRuntime) {
    const auto a = PixelsOf("ProfileLogo/3");
    const auto b = PixelsOf("ProfileLogo/3");
    const auto c = PixelsOf("ProfileLogo/4");
    ASSERT_EQ(a.size(), size_t(PlaceholderArt::Size * PlaceholderArt::Size * 4));
    EXPECT_EQ(a, b);
    EXPECT_NE(a, c);
    EXPECT_EQ(a[3], 255);  // opaque
}

TEST(RenderPlaceholders, MissingPathLoadsAsTextureSpriteOrMaterial) {
    EngineRuntime rt;
    RegisterRenderPlaceholders(Resources::Get());
    auto texture = Resources::Load<Texture2D>("Textures/Road");
    ASSERT_TRUE(texture);
    EXPECT_EQ(texture->width, 64);
    EXPECT_EQ(texture->height, 64);
    EXPECT_EQ(texture->name, "Road");

    auto sprite = Resources::Load<Sprite>("UI/Avatar");
    ASSERT_TRUE(sprite);
    ASSERT_TRUE(sprite->texture);
    EXPECT_EQ(sprite->rect, (Rect{0, 0, 64, 64}));
    EXPECT_EQ(sprite->texture->width, 64);
    // The sprite is the initials on a rounded tile of the texture's colour: clear in the corner.
    const auto& tile = sprite->texture->pixels;
    const auto& square = Resources::Load<Texture2D>("UI/Avatar")->pixels;
    // Row 32, column 8, at four bytes a pixel: byte 8224.
    const size_t side = (32 * 64 + 8) * 4;  // left of the middle, clear of the letter
    for (size_t k = 0; k < 4; ++k) EXPECT_EQ(tile[side + k], square[side + k]) << k;
    EXPECT_EQ(tile[3], 0);

    auto material = Resources::Load<Material>("GhostMaterials/Car3/Glass");
    ASSERT_TRUE(material);
    // The colour comes from the whole path, whereas the texture's name above is its last segment.
    EXPECT_EQ(material->color(), PlaceholderArt::ColorFor("GhostMaterials/Car3/Glass"));
    EXPECT_EQ(Resources::Load<Material>("GhostMaterials/Car3/Glass"), material);  // generated once

    EXPECT_EQ(Resources::Load<Clip>("Sounds/Horn"), nullptr);  // other kinds stay missing
}

TEST(RenderPlaceholders, RealAssetsAndMoreSpecificGeneratorsComeFirst) {
    EngineRuntime rt;
    Resources& res = Resources::Get();
    RegisterRenderPlaceholders(res);
    auto real = std::make_shared<Material>("Paint");
    res.RegisterAsset("Materials/Paint", real);
    // Registered after the general placeholders, yet its longer prefix wins. It also answers for
    // the whole prefix: a Material asked for under Clips/ is null, with no fall back to the
    // general generator.
    res.RegisterGenerator("Clips/", [](const std::string&) { return std::make_shared<Clip>(); });
    EXPECT_EQ(Resources::Load<Material>("Materials/Paint"), real);
    EXPECT_NE(Resources::Load<Clip>("Clips/Beep"), nullptr);
    EXPECT_EQ(Resources::Load<Material>("Clips/Beep"), nullptr);
}

// Channels stay within 64 to 191 of 255, which leaves at least 64 levels both below and above the
// background. The ink contrast checked further down needs that room.
TEST(RenderPlaceholders, ColoursAreOpaqueAndMidRange) {
    for (const char* path : {"", "a", "ProfileLogo/0", "CarMax_Mat/Mesh_MeshEffect"}) {
        SCOPED_TRACE(path);
        const Color c = PlaceholderArt::ColorFor(path);
        EXPECT_EQ(c.a, 1);
        for (float v : {c.r, c.g, c.b}) {
            EXPECT_GE(v, 64 / 255.0f);
            EXPECT_LE(v, 191 / 255.0f + 1e-6f);
        }
    }
}

// At most two initials, in capitals, from the words after the last slash. Separators and a capital
// after a small letter start a word, so BigRoad gives BR. A run of capitals or a digit inside a
// word does not: HUD gives H, Car3 gives C.
TEST(RenderPlaceholders, InitialsComeFromTheWordsOfTheLastSegment) {
    struct Case {
        const char* path;
        const char* initials;
    };
    const Case cases[] = {
        {"CarMax_Mat/Mesh_MeshEffect", "MM"}, {"UI/BigRoad", "BR"},      {"Textures/Road", "R"},
        {"ProfileLogo/3", "3"},              {"Icons/cash-bonus x2", "CB"}, {"Icons/gold coin", "GC"},
        {"UI/HUD", "H"},                     {"UI/carMax", "CM"},       {"Cars/Car3", "C"},
        {"UI/a_b_c", "AB"},                  {"UI/__", ""},             {"", ""},
        {"Big_Folder/x", "X"},               {"2Fast", "2"},            {"UI/(new) Icon", "NI"},
    };
    for (const Case& c : cases) EXPECT_EQ(PlaceholderArt::Initials(c.path), c.initials) << c.path;
}

TEST(RenderPlaceholders, InitialsAreDrawnCentredInAContrastingInk) {
    constexpr int size = PlaceholderArt::Size;
    for (const char* path : {"UI/BigRoad", "Textures/Road", "ProfileLogo/3", "UI/Wide_Mirror", "a"}) {
        SCOPED_TRACE(path);
        const auto pixels = PixelsOf(path);
        const auto mask = InkMask(pixels);
        const Box box = InkBox(mask);
        ASSERT_GE(box.xMax, 0) << "no initials drawn";
        // Centred to within one font pixel, and well inside the edges.
        EXPECT_NEAR(box.xMin + box.xMax, size - 1, PlaceholderArt::GlyphScale);
        EXPECT_NEAR(box.yMin + box.yMax, size - 1, PlaceholderArt::GlyphScale);
        EXPECT_GE(box.xMin, 4);
        EXPECT_GE(box.yMin, 4);
        int centre = 0;
        // A window of 24 by 24 pixels, 20 to 43 both ways. A tenth of its 576 pixels, 57 after
        // rounding down, must be ink.
        for (int y = size / 2 - 12; y < size / 2 + 12; ++y)
            for (int x = size / 2 - 12; x < size / 2 + 12; ++x) centre += mask[size_t(y * size + x)];
        EXPECT_GE(centre, 24 * 24 / 10) << "ink in the centre";
        for (size_t i = 0; i < mask.size(); ++i) {
            if (!mask[i]) continue;
            for (size_t k = 0; k < 3; ++k) ASSERT_GE(std::abs(int(pixels[i * 4 + k]) - int(pixels[k])), 64) << i;
            ASSERT_EQ(pixels[i * 4 + 3], 255);
        }
    }
}

TEST(RenderPlaceholders, GlyphsDependOnTheInitialsOnly) {
    const auto bigRoad = PixelsOf("UI/BigRoad");
    const auto blueRim = PixelsOf("Cars/blue_rim");
    EXPECT_NE(bigRoad, blueRim) << "the colours differ";
    EXPECT_EQ(InkMask(bigRoad), InkMask(blueRim)) << "both read BR";
    // Without the inner capital, Bigroad is one word and gives a single letter.
    EXPECT_NE(InkMask(bigRoad), InkMask(PixelsOf("UI/Bigroad"))) << "BR and B";
    EXPECT_NE(InkMask(PixelsOf("ProfileLogo/3")), InkMask(PixelsOf("ProfileLogo/8")));
}

TEST(RenderPlaceholders, EveryLetterAndDigitHasItsOwnGlyph) {
    std::set<std::vector<bool>> seen;
    const std::string characters = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    for (char c : characters) {
        // A path of one character is its own initial, so the mask holds just that glyph. The
        // colours differ from path to path, which is why masks are compared and not pixels.
        const auto mask = InkMask(PixelsOf(std::string(1, c)));
        EXPECT_GE(InkBox(mask).xMax, 0) << c << " drew nothing";
        EXPECT_TRUE(seen.insert(mask).second) << c << " looks like another character";
    }
}

TEST(RenderPlaceholders, GlyphsStandUpright) {
    // An L: its bar along the bottom, its stem on the left.
    const auto mask = InkMask(PixelsOf("UI/L"));
    const Box box = InkBox(mask);
    auto ink = [&](int x, int y) { return bool(mask[size_t(y * PlaceholderArt::Size + x)]); };
    // Rows run from the bottom up, so yMin is the foot of the letter. A glyph drawn upside down
    // would have its bar at yMax and fail here.
    EXPECT_TRUE(ink(box.xMin, box.yMax));
    EXPECT_FALSE(ink(box.xMax, box.yMax));
    EXPECT_TRUE(ink(box.xMin, box.yMin));
    EXPECT_TRUE(ink(box.xMax, box.yMin));
}
