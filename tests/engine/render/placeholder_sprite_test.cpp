// The generated sprites in the screens' look: icons by name, panels and buttons to slice,
// initials on a tile otherwise.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "engine/core/runtime.h"
#include "engine/host/engine_runtime.h"
#include "engine/render/placeholder_look.h"
#include "engine/render/placeholder_sprite.h"
#include "engine/render/render_placeholders.h"
#include "engine/render/sprite.h"
#include "tests/engine/prefs/temp_dir.h"

using namespace engine;

namespace {

std::shared_ptr<Sprite> SpriteAt(const std::string& path) {
    RegisterRenderPlaceholders(Resources::Get());
    return Resources::Load<Sprite>(path);
}

std::array<int, 4> Pixel(const Sprite& s, int x, int y) {
    const size_t i = (size_t(y) * size_t(s.texture->width) + size_t(x)) * 4;
    const auto& p = s.texture->pixels;
    return {p[i], p[i + 1], p[i + 2], p[i + 3]};
}

// Opaque pixels along the column x, between two rows.
int SolidRun(const Sprite& s, int x, int fromY, int toY) {
    int count = 0;
    for (int y = fromY; y < toY; ++y) count += Pixel(s, x, y)[3] >= 128;
    return count;
}

}  // namespace

TEST(PlaceholderLook, TheNameSaysWhatTheSpriteShows) {
    using K = PlaceholderLook::Kind;
    struct Case {
        const char* path;
        K kind;
        GlyphIcon icon = GlyphIcon::ArrowRight;
    };
    const Case cases[] = {
        {"UIElements/Back_Button", K::Glyph, GlyphIcon::Back},
        {"UI/ReplayButton", K::Glyph, GlyphIcon::Replay},
        {"UI/Play", K::Glyph, GlyphIcon::Play},
        {"Icons/gold coin", K::Glyph, GlyphIcon::Coin},
        {"UI/CashIcon", K::Glyph, GlyphIcon::Coin},
        {"UI/SettingsButton", K::Glyph, GlyphIcon::Gear},
        {"UI/Steering_Image", K::Glyph, GlyphIcon::SteeringWheel},
        {"UI/Map_Pin", K::Glyph, GlyphIcon::MapPin},
        {"UI/LeftButton", K::Glyph, GlyphIcon::ArrowLeft},
        {"UI/Camera_Button", K::Glyph, GlyphIcon::Camera},
        {"UI/Panel_BG", K::Panel},
        {"UI/BackGround", K::Panel},
        {"UI/Buy_Button", K::Button},
        {"UI/CarCard", K::Card},
        {"ProfileLogo/3", K::Tile},
        {"UI/Booster", K::Tile},
        {"UI/Display", K::Tile},  // "play" inside a word is not a word
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        const PlaceholderLook look = LookFor(c.path);
        EXPECT_EQ(look.kind, c.kind);
        if (c.kind == K::Glyph) {
            EXPECT_EQ(look.icon, c.icon);
        }
    }
}

TEST(PlaceholderSprites, EveryIconTheLookNamesIsDrawnAndTellsApart) {
    EngineRuntime rt;
    const char* names[] = {"arrow",  "back",   "next",   "close",       "lock",           "cash",   "star",
                           "gear",   "home",   "replay", "play",        "pause",          "camera", "horn",
                           "brake",  "accelerator", "steering wheel", "trophy",  "profile", "music",  "sound",
                           "flag",   "map pin"};
    std::map<std::vector<uint8_t>, std::string> seen;
    for (const char* name : names) {
        SCOPED_TRACE(name);
        auto sprite = SpriteAt(std::string("Icons/") + name);
        ASSERT_TRUE(sprite && sprite->texture);
        EXPECT_EQ(LookFor(name).kind, PlaceholderLook::Glyph);
        EXPECT_EQ(sprite->border, Vector4{});
        const int size = sprite->texture->width;
        int ink = 0;
        for (int y = 0; y < size; ++y)
            for (int x = 0; x < size; ++x) {
                const auto p = Pixel(*sprite, x, y);
                ink += p[3] >= 128;
                // White, so an image's colour tints it.
                if (p[3] > 0) {
                    EXPECT_EQ(p[0] + p[1] + p[2], 3 * 255) << x << "," << y;
                }
            }
        EXPECT_GT(ink, size * size / 30) << "drawn";
        EXPECT_LT(ink, size * size / 2) << "an icon, not a block";
        EXPECT_EQ(Pixel(*sprite, 0, 0)[3], 0) << "clear around it";
        auto [it, fresh] = seen.emplace(sprite->texture->pixels, name);
        EXPECT_TRUE(fresh) << "looks like " << it->second;
    }
    // Synonyms share the picture.
    EXPECT_EQ(SpriteAt("Icons/coin")->texture->pixels, SpriteAt("Icons/cash")->texture->pixels);
    EXPECT_EQ(SpriteAt("Icons/settings")->texture->pixels, SpriteAt("Icons/gear")->texture->pixels);
}

TEST(PlaceholderSprites, IconsDrawnOnceReadBackPixelForPixelAndDamagedOnesAreDrawnAgain) {
    const char* names[] = {"Icons/arrow", "Icons/back", "Icons/lock", "Icons/gear", "Icons/trophy",
                           "Icons/profile", "Icons/sound", "Icons/steering wheel", "Icons/map pin"};
    auto pixels = [](const char* path, const std::filesystem::path& dir) {
        Vector4 border;
        return MakePlaceholderSprite(path, Color::White(), border, dir)->pixels;
    };
    TempDir dir;
    ASSERT_TRUE(WritePlaceholderIcons(dir.path()));
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(dir.path())) files.push_back(entry.path());
    for (const char* name : names) {
        SCOPED_TRACE(name);
        const std::vector<uint8_t> drawn = pixels(name, {});
        EXPECT_EQ(pixels(name, dir.path()), drawn);
        // The build's own icons, when it drew them, are the same too.
        EXPECT_EQ(pixels(name, kPlaceholderIconDir), drawn);
    }
    // Each icon is read from its file: one of the icon's size is taken as it is.
    const size_t size = size_t(kPlaceholderIconSize) * kPlaceholderIconSize * 4;
    for (const auto& file : files) WriteBytes(file, std::string(size, '\x7f'));
    for (const char* name : names) EXPECT_EQ(pixels(name, dir.path()), std::vector<uint8_t>(size, 0x7f)) << name;
    const struct {
        const char* name;
        std::string bytes;
    } damaged[] = {{"empty", ""}, {"one byte short", std::string(size - 1, '\x7f')},
                   {"one byte long", std::string(size + 1, '\x7f')}};
    for (const auto& d : damaged) {
        SCOPED_TRACE(d.name);
        for (const auto& file : files) WriteBytes(file, d.bytes);
        for (const char* name : names) EXPECT_EQ(pixels(name, dir.path()), pixels(name, {})) << name;
    }
    EXPECT_FALSE(WritePlaceholderIcons(dir / "no" / "such" / "folder"));
}

TEST(PlaceholderSprites, IconStrokesAreSixUnitsWide) {
    EngineRuntime rt;
    // The house's floor runs under a column between its wall and its door; the cross's bars meet
    // in the middle at 45 degrees, so a column through them is 6 x sqrt(2) high.
    auto home = SpriteAt("Icons/Home");
    const float unitsPerPixel = 96.0f / float(home->texture->width);
    EXPECT_NEAR(SolidRun(*home, home->texture->width / 3, 0, home->texture->height / 3) * unitsPerPixel, 6, 1);
    auto close = SpriteAt("Icons/Close");
    const int mid = close->texture->width / 2;
    const int across = SolidRun(*close, mid - 12, 0, close->texture->height);  // the two bars, apart
    EXPECT_NEAR(across * unitsPerPixel, 2 * 6 * std::sqrt(2.0f), 2.5f);
}

TEST(PlaceholderSprites, PanelsAndButtonsAreRoundedWithALighterBorderAndSlice) {
    EngineRuntime rt;
    struct Case {
        const char* path;
        std::array<int, 4> fill;    // the look's colours, 8 bits each
        std::array<int, 4> border;  // 15 % lighter, opaque
        float radius;
    };
    const Case cases[] = {
        // #18233A at 90 %; lighter: 24 + 231 x 0.15, 35 + 220 x 0.15, 58 + 197 x 0.15.
        {"UI/Shop_Panel_BG", {24, 35, 58, 230}, {59, 68, 88, 255}, 16},
        // #22304D.
        {"UI/Car_Card", {34, 48, 77, 255}, {67, 79, 104, 255}, 16},
        // Accent #FEC13B.
        {"UI/Buy_Button", {254, 193, 59, 255}, {254, 202, 88, 255}, 12},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        auto s = SpriteAt(c.path);
        ASSERT_TRUE(s && s->texture);
        const int w = s->texture->width, h = s->texture->height;
        const int mx = w / 2, my = h / 2;
        auto near = [](std::array<int, 4> a, std::array<int, 4> b) {
            for (int k = 0; k < 4; ++k)
                if (std::abs(a[k] - b[k]) > 1) return false;
            return true;
        };
        EXPECT_TRUE(near(Pixel(*s, mx, my), c.fill));
        // Two pixels of border on every side, then the fill.
        for (auto [x, y] : {std::pair{mx, 0}, {mx, 1}, {0, my}, {1, my}, {w - 1, my}, {w - 2, my}, {mx, h - 1}, {mx, h - 2}})
            EXPECT_TRUE(near(Pixel(*s, x, y), c.border)) << x << "," << y;
        EXPECT_TRUE(near(Pixel(*s, mx, 2), c.fill));
        // The corner is round: clear at the very corner, drawn once past the radius.
        EXPECT_EQ(Pixel(*s, 0, 0)[3], 0);
        const int r = int(c.radius);
        const int inset = int(std::ceil(c.radius * (1 - 1 / std::sqrt(2.0f))));  // where the arc crosses the diagonal
        EXPECT_LT(Pixel(*s, inset - 2, inset - 2)[3], 64);
        EXPECT_GE(Pixel(*s, inset, inset)[3], 200);
        EXPECT_EQ(Pixel(*s, r, 0)[3], 255);
        // Border data keeps the whole corner unstretched, and leaves a middle to stretch.
        for (float b : {s->border.x, s->border.y, s->border.z, s->border.w}) {
            EXPECT_GE(b, c.radius + 2);
            EXPECT_LT(b, float(w) / 2);
        }
    }
}

TEST(PlaceholderSprites, OtherNamesShowTheirInitialsOnARoundedTile) {
    EngineRuntime rt;
    auto s = SpriteAt("UI/Emoji_Taunt");
    ASSERT_TRUE(s && s->texture);
    EXPECT_EQ(s->border, Vector4{});  // drawn whole, so the letters keep their shape
    EXPECT_EQ(Pixel(*s, 0, 0)[3], 0);
    const auto side = Pixel(*s, 6, s->texture->height / 2);
    EXPECT_EQ(side[3], 255);
    // White or black letters against the tile, somewhere along the middle row.
    int letters = 0;
    for (int x = 0; x < s->texture->width; ++x) {
        const auto p = Pixel(*s, x, s->texture->height / 2);
        letters += (p[0] == p[1] && p[1] == p[2] && (p[0] == 0 || p[0] == 255));
    }
    EXPECT_GT(letters, 8);
}
