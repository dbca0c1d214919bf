#include <gtest/gtest.h>

#include "engine/core/runtime.h"
#include "engine/render/material.h"
#include "engine/render/placeholder_art.h"
#include "engine/render/render_placeholders.h"
#include "engine/render/sprite.h"

using namespace engine;

namespace {

struct Clip : Asset {};

std::vector<uint8_t> PixelsOf(const std::string& path) {
    Runtime rt;
    RegisterRenderPlaceholders(Resources::Get());
    return Resources::Load<Texture2D>(path)->pixels;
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
    Runtime rt;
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
    EXPECT_EQ(sprite->texture->pixels, Resources::Load<Texture2D>("UI/Avatar")->pixels);

    auto material = Resources::Load<Material>("GhostMaterials/Car3/Glass");
    ASSERT_TRUE(material);
    EXPECT_EQ(material->color(), PlaceholderArt::ColorFor("GhostMaterials/Car3/Glass"));
    EXPECT_EQ(Resources::Load<Material>("GhostMaterials/Car3/Glass"), material);  // generated once

    EXPECT_EQ(Resources::Load<Clip>("Sounds/Horn"), nullptr);  // other kinds stay missing
}

TEST(RenderPlaceholders, RealAssetsAndMoreSpecificGeneratorsComeFirst) {
    Runtime rt;
    Resources& res = Resources::Get();
    RegisterRenderPlaceholders(res);
    auto real = std::make_shared<Material>("Paint");
    res.RegisterAsset("Materials/Paint", real);
    res.RegisterGenerator("Clips/", [](const std::string&) { return std::make_shared<Clip>(); });
    EXPECT_EQ(Resources::Load<Material>("Materials/Paint"), real);
    EXPECT_NE(Resources::Load<Clip>("Clips/Beep"), nullptr);
    EXPECT_EQ(Resources::Load<Material>("Clips/Beep"), nullptr);
}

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
