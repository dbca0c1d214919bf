/*
 * Tweens colours on shared materials and on a TextMesh. Material tweens are told apart by material
 * and property name together, and that pair decides which running tween a new one replaces. They
 * also depend on the material staying alive, which the second case ends by dropping its reference.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/scene_object.h"
#include "engine/host/engine_runtime.h"
#include "engine/render/material.h"
#include "engine/render/text_mesh.h"
#include "engine/tween/render_tweens.h"

using namespace engine;

namespace {
constexpr float kDt = 0.25f;
}

TEST(RenderTweens, MaterialColourByPropertyName) {
    EngineRuntime rt;
    auto material = std::make_shared<Material>();
    material->SetColor("_Color", Color::Black());
    Tweens::ColorTo(material, "_Color", Color(1, 0, 0.5f, 1), 1).SetEase(Ease::Linear);
    Tweens::ColorTo(material, "_EmissionColor", Color::Black(), 1).SetEase(Ease::Linear);  // unset: from white
    rt.StepFrames(2, kDt);
    // Half way from black to (1, 0, 0.5) is (0.5, 0, 0.25); alpha is 1 at both ends and so stays
    // put.
    EXPECT_EQ(material->GetColor("_Color"), Color(0.5f, 0, 0.25f, 1));
    EXPECT_EQ(material->GetColor("_EmissionColor"), Color(0.5f, 0.5f, 0.5f, 1));
    rt.StepFrames(2, kDt);
    EXPECT_EQ(material->GetColor("_Color"), Color(1, 0, 0.5f, 1));
    EXPECT_EQ(material->GetColor("_EmissionColor"), Color::Black());
}

TEST(RenderTweens, OnlyTheSamePropertyReplacesAndAReleasedMaterialStops) {
    EngineRuntime rt;
    auto material = std::make_shared<Material>();
    Tween main = Tweens::ColorTo(material, "_Color", Color::Black(), 1);
    Tween emission = Tweens::ColorTo(material, "_EmissionColor", Color::Black(), 1);
    rt.Step(kDt);
    // Same material and same property as `main`, so this one takes over; the emission tween writes
    // another property and keeps running.
    Tween again = Tweens::ColorTo(material, "_Color", Color::Red(), 1);
    rt.Step(kDt);
    EXPECT_FALSE(main.IsActive());
    EXPECT_TRUE(emission.IsActive());
    EXPECT_TRUE(Tweens::IsTweening(material.get()));
    // Drops the only reference the test holds. The tweens notice at the next step and end, long
    // before their 1 s is up.
    material.reset();
    rt.Step(kDt);
    EXPECT_FALSE(again.IsActive());
    EXPECT_FALSE(emission.IsActive());
}

TEST(RenderTweens, TextMeshColour) {
    EngineRuntime rt;
    TextMesh& text = SceneObject::Create("Label").AddComponent<TextMesh>();
    Tweens::ColorTo(text, Color::Clear(), 1).SetEase(Ease::Linear);
    rt.StepFrames(2, kDt);
    // No colour was set, so 0.5 in all four channels on the way to clear shows that the label
    // started as opaque white.
    EXPECT_EQ(text.color, Color(0.5f, 0.5f, 0.5f, 0.5f));
    rt.StepFrames(2, kDt);
    EXPECT_EQ(text.color, Color::Clear());
}
