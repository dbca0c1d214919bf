/*
 * Checks how a canvas turns the screen size into a scale factor, and what that does to layout. The
 * first tests ask the scaler for a factor directly, without a scene. The later ones resize the
 * screen, run a frame and measure the canvas in its own units and its corners in pixels.
 */
#include <gtest/gtest.h>

#include "engine/ui/canvas_scaler.h"
#include "ui_test_support.h"

using namespace engine;
using ui_test::UITest;

TEST(CanvasScalerTest, ScaleFollowsWidthHeightOrABlendInLogSpace) {
    struct Case {
        Vector2 screen;
        float match;
        float expected;
    };
    // The reference is 1920x1080. At 3840x1080 the width ratio is 2 and the height ratio 1;
    // halfway in log space gives the square root of 2, where a plain average would give 1.5. A
    // match of 2 is clamped to 1, so the height ratio alone counts.
    const Case cases[] = {
        {{1920, 1080}, 0, 1},          {{1280, 720}, 0, 2.0f / 3},   {{1080, 1920}, 0, 0.5625f},
        {{1280, 1024}, 1, 1024.0f / 1080}, {{3840, 1080}, 0.5f, 1.41421356f}, {{3840, 1080}, 2, 1},
    };
    CanvasScaler scaler;
    for (const Case& c : cases) {
        scaler.matchWidthOrHeight = c.match;
        EXPECT_NEAR(scaler.ScaleFactorFor(c.screen), c.expected, 1e-5f) << c.screen.x << "x" << c.screen.y;
    }
    scaler.uiScaleMode = CanvasScaleMode::ConstantPixelSize;
    scaler.scaleFactor = 1.5f;
    EXPECT_EQ(scaler.ScaleFactorFor({1280, 720}), 1.5f);
}

// Expand scales by the smaller of the two screen-to-reference ratios, whatever the match.
TEST(CanvasScalerTest, ExpandTakesTheSmallerRatio) {
    struct Case {
        Vector2 screen;
        float expected;
    };
    const Case cases[] = {
        {{1920, 1080}, 1},           {{1280, 720}, 2.0f / 3},  {{1024, 768}, 1024.0f / 1920},
        {{2340, 1080}, 1},           {{1080, 1920}, 0.5625f},  {{3840, 1080}, 1},
        {{4680, 2160}, 2},
    };
    CanvasScaler scaler;
    scaler.screenMatchMode = ScreenMatchMode::Expand;
    // Both extremes must agree. At 1024x768 a match of 1 would give 768 / 1080 = 0.711 if it were
    // used, instead of 0.533.
    for (float match : {0.0f, 1.0f})
        for (const Case& c : cases) {
            scaler.matchWidthOrHeight = match;
            EXPECT_NEAR(scaler.ScaleFactorFor(c.screen), c.expected, 1e-5f) << c.screen.x << "x" << c.screen.y;
        }
}

class CanvasTest : public UITest {};

TEST_F(CanvasTest, RootCanvasCoversTheScreenAfterAResize) {
    SceneObject& canvas = MakeCanvas();
    Canvas& c = *canvas.GetComponent<Canvas>();
    Screen::Get().SetResolution(1080, 1920);  // turned to portrait
    Frame();
    EXPECT_NEAR(c.scaleFactor(), 0.5625f, 1e-6f);
    // The rect is in canvas units, pixels divided by the factor: 1080 / 0.5625 = 1920. The world
    // corners below are in pixels, with index 2 at the top right.
    Rect r = c.rectTransform()->rect();
    EXPECT_NEAR(r.width, 1920, 1e-3f);
    EXPECT_NEAR(r.height, 1920 / 0.5625f, 1e-2f);
    Vector3 corners[4];
    c.rectTransform()->GetWorldCorners(corners);
    EXPECT_NEAR(corners[2].x, 1080, 1e-3f);
    EXPECT_NEAR(corners[2].y, 1920, 1e-3f);

    // A canvas under another one takes over its root and its scale factor.
    SceneObject& nested = CreateUIObject("Nested", &canvas.transform());
    Canvas& inner = nested.AddComponent<Canvas>();
    EXPECT_FALSE(inner.isRootCanvas());
    EXPECT_EQ(inner.scaleFactor(), c.scaleFactor());
    EXPECT_EQ(inner.rootCanvas(), &c);
}

// An expanding canvas is never smaller than its reference in either direction, so a layout
// placed for 1920x1080 stays on a wider or taller screen.
TEST_F(CanvasTest, AnExpandingCanvasHoldsTheWholeReference) {
    SceneObject& canvas = MakeCanvas();
    canvas.GetComponent<CanvasScaler>()->screenMatchMode = ScreenMatchMode::Expand;
    SceneObject& corner = CreateUIObject("BottomRow", &canvas.transform());
    RectTransform& row = *GetRectTransform(corner);
    // Anchoring to the middle fixes the size and measures the position from the canvas centre.
    // With a centred pivot the right edge lies at 860 + 100 = 960, exactly half the reference
    // width, so the upper bounds below need a small tolerance.
    row.SetAnchorMin({0.5f, 0.5f});
    row.SetAnchorMax({0.5f, 0.5f});
    row.SetSizeDelta({200, 100});
    row.SetAnchoredPosition({860, -480});  // 60 units in from the reference's bottom-right corner
    Canvas& c = *canvas.GetComponent<Canvas>();
    struct Case {
        int width, height;
        Vector2 canvasSize;
    };
    const Case cases[] = {
        {1280, 720, {1920, 1080}}, {1024, 768, {1920, 1440}}, {2340, 1080, {2340, 1080}}, {1080, 1920, {1920, 3413.333f}},
    };
    for (const Case& k : cases) {
        Screen::Get().SetResolution(k.width, k.height);
        Frame();
        const Rect r = c.rectTransform()->rect();
        EXPECT_NEAR(r.width, k.canvasSize.x, 1e-2f) << k.width << "x" << k.height;
        EXPECT_NEAR(r.height, k.canvasSize.y, 1e-2f) << k.width << "x" << k.height;
        Vector3 corners[4];
        row.GetWorldCorners(corners);
        EXPECT_GE(corners[0].x, 0) << k.width << "x" << k.height;
        EXPECT_GE(corners[0].y, 0) << k.width << "x" << k.height;
        EXPECT_LE(corners[2].x, k.width + 1e-3f) << k.width << "x" << k.height;
        EXPECT_LE(corners[2].y, k.height + 1e-3f) << k.width << "x" << k.height;
    }
}
