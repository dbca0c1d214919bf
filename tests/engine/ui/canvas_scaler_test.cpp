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

class CanvasTest : public UITest {};

TEST_F(CanvasTest, RootCanvasCoversTheScreenAfterAResize) {
    SceneObject& canvas = MakeCanvas();
    Canvas& c = *canvas.GetComponent<Canvas>();
    Screen::Get().SetResolution(1080, 1920);  // turned to portrait
    Frame();
    EXPECT_NEAR(c.scaleFactor(), 0.5625f, 1e-6f);
    Rect r = c.rectTransform()->rect();
    EXPECT_NEAR(r.width, 1920, 1e-3f);
    EXPECT_NEAR(r.height, 1920 / 0.5625f, 1e-2f);
    Vector3 corners[4];
    c.rectTransform()->GetWorldCorners(corners);
    EXPECT_NEAR(corners[2].x, 1080, 1e-3f);
    EXPECT_NEAR(corners[2].y, 1920, 1e-3f);

    SceneObject& nested = CreateUIObject("Nested", &canvas.transform());
    Canvas& inner = nested.AddComponent<Canvas>();
    EXPECT_FALSE(inner.isRootCanvas());
    EXPECT_EQ(inner.scaleFactor(), c.scaleFactor());
    EXPECT_EQ(inner.rootCanvas(), &c);
}
