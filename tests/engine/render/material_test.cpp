/*
 * Checks the material's store of colours, floats, textures and keywords. A property can be reached
 * by name or by the integer id that PropertyToID gives for it, and both must lead to one slot. The
 * tests build materials directly, without a runtime, and also cover default values, copies and the
 * promise that rewriting a known property costs no allocation.
 */
#include <gtest/gtest.h>

#include "engine/render/material.h"
#include "engine/render/texture_2d.h"
#include "support/alloc_counter.h"

using namespace engine;

TEST(MaterialProperty, IdsAreStablePerNameAndDistinctAcrossNames) {
    const int color = Material::PropertyToID("_Color");
    EXPECT_EQ(Material::PropertyToID("_Color"), color);
    // The name is put together at run time, so the match has to rest on its characters and not on
    // the address of a literal.
    EXPECT_EQ(Material::PropertyToID(std::string("_Co") + "lor"), color);
    EXPECT_NE(Material::PropertyToID("_BaseColor"), color);
    EXPECT_NE(Material::PropertyToID("_color"), color);  // names are case-sensitive
    EXPECT_EQ(Material::PropertyName(color), "_Color");
    // An id that belongs to no name gives an empty string instead of failing.
    EXPECT_EQ(Material::PropertyName(-1), "");
}

TEST(MaterialProperty, NameAndIdAccessReachTheSameValue) {
    Material m;
    const int emission = Material::PropertyToID("_EmissionColor");
    m.SetColor("_EmissionColor", Color::Red());
    EXPECT_EQ(m.GetColor(emission), Color::Red());
    m.SetColor(emission, Color::Blue());
    EXPECT_EQ(m.GetColor("_EmissionColor"), Color::Blue());
    // Writing by name and then by id must update one entry; a second entry would leave the two
    // ways of reading apart.
    EXPECT_EQ(m.colors().size(), 1u);

    // Without a name the colour goes to "_Color" and leaves "_EmissionColor" alone.
    m.SetColor(Color::Green());
    EXPECT_EQ(m.GetColor("_Color"), Color::Green());
    EXPECT_EQ(m.color(), Color::Green());

    m.SetFloat("_Exposure", 1.5f);
    m.SetFloat("_Rotation", 90);
    EXPECT_FLOAT_EQ(m.GetFloat(Material::PropertyToID("_Exposure")), 1.5f);
    EXPECT_FLOAT_EQ(m.GetFloat("_Rotation"), 90);
}

// White, offset 0 and scale 1 change nothing when multiplied or added in, so an unset property has
// no effect on the result.
TEST(MaterialProperty, UnsetPropertiesReadAsNeutralValues) {
    Material m;
    EXPECT_EQ(m.color(), Color::White());
    EXPECT_FLOAT_EQ(m.GetFloat("_Exposure"), 0);
    EXPECT_EQ(m.mainTexture(), nullptr);
    EXPECT_EQ(m.GetTextureOffset("_MainTex"), (Vector2{0, 0}));
    EXPECT_EQ(m.GetTextureScale("_MainTex"), (Vector2{1, 1}));
    EXPECT_FALSE(m.HasProperty("_Tint"));
}

TEST(MaterialProperty, TextureOffsetAndScaleBelongToTheirTextureSlot) {
    Material m;
    auto tex = std::make_shared<Texture2D>(4, 4);
    // The offset creates the slot, and setting the texture afterwards must fill that slot without
    // resetting the offset.
    m.SetTextureOffset("_MainTex", {0.25f, 0.5f});  // before any texture is set
    m.SetMainTexture(tex);
    m.SetTextureScale("_MainTex", {2, 3});
    EXPECT_EQ(m.GetTexture("_MainTex"), tex);
    EXPECT_EQ(m.GetTextureOffset("_MainTex"), (Vector2{0.25f, 0.5f}));
    EXPECT_EQ(m.GetTextureScale("_MainTex"), (Vector2{2, 3}));
    EXPECT_EQ(m.GetTextureOffset("_DetailTex"), (Vector2{0, 0}));
    // Still one slot: offset, texture and scale share it, and reading "_DetailTex" just above did
    // not add another.
    ASSERT_EQ(m.textures().size(), 1u);
    EXPECT_TRUE(m.HasProperty("_MainTex"));
}

TEST(MaterialKeyword, EnableDisableAndQuery) {
    Material m;
    EXPECT_FALSE(m.IsKeywordEnabled("_EMISSION"));
    m.EnableKeyword("_EMISSION");
    // Enabling twice must store the keyword once, or the count below would be 3 and one disable
    // would not be enough.
    m.EnableKeyword("_EMISSION");
    m.EnableKeyword("_ALPHABLEND_ON");
    EXPECT_TRUE(m.IsKeywordEnabled("_EMISSION"));
    EXPECT_EQ(m.keywords().size(), 2u);
    m.DisableKeyword("_EMISSION");
    EXPECT_FALSE(m.IsKeywordEnabled("_EMISSION"));
    EXPECT_TRUE(m.IsKeywordEnabled("_ALPHABLEND_ON"));
    // Disabling a keyword that was not enabled changes nothing, so the count stays at 1.
    m.DisableKeyword("_NEVER_ON");
    EXPECT_EQ(m.keywords().size(), 1u);
}

TEST(MaterialProperty, CopiesAreIndependent) {
    Material a("Unlit");
    a.SetColor(Color::Red());
    a.EnableKeyword("_EMISSION");
    a.renderQueue = Material::TransparentQueue;
    // Everything set so far goes into the copy, including the render queue that transparent()
    // depends on; the later writes to b must not reach a.
    Material b = a;
    b.SetColor(Color::Blue());
    b.DisableKeyword("_EMISSION");
    EXPECT_EQ(a.color(), Color::Red());
    EXPECT_TRUE(a.IsKeywordEnabled("_EMISSION"));
    EXPECT_EQ(b.shader, "Unlit");
    EXPECT_TRUE(b.transparent());
    EXPECT_FALSE(Material().transparent());
}

TEST(MaterialProperty, UpdatingKnownPropertiesDoesNotAllocate) {
    Material m;
    const int tint = Material::PropertyToID("_Tint");
    // The first write of a property may allocate its slot, so each one is touched once before the
    // count is taken.
    m.SetColor(tint, Color::Black());
    m.SetColor("_BaseColor", Color::Black());
    m.SetFloat("_Exposure", 0);
    m.SetTextureOffset("_MainTex", {0, 0});
    m.EnableKeyword("_EMISSION");
    m.DisableKeyword("_EMISSION");
    // The counter is a running total, so only the difference across the 600 calls in the loop
    // matters.
    const size_t before = test_support::AllocationCount();
    for (int i = 0; i < 100; ++i) {
        m.SetColor(tint, Color(0, 0, float(i), 1));
        m.SetColor("_BaseColor", Color::White());
        m.SetFloat("_Exposure", float(i));
        m.SetTextureOffset("_MainTex", {float(i), 0});
        m.EnableKeyword("_EMISSION");
        m.DisableKeyword("_EMISSION");
    }
    EXPECT_EQ(test_support::AllocationCount() - before, 0u);
}
