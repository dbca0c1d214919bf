// The window draws a small scene and writes it to a PNG: the box in front of the camera in
// its colour, fog toward the far plane, a UI image and a text where their rectangles are.
#include <cstdio>
#include <string>

#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_STATIC
#include <stb/stb_image.h>

#include "backends/sdl/window_test_support.h"
#include "engine/render/quality_settings.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace sdl_test {
namespace {

// Renders one fixed scene at full and at half render scale and checks its colours, once through a
// PNG written to disk and read back, once through the window's pixels under a fade. Both tests
// share the scene built by the fixture and the colours and rectangles below, which serve both to
// place the objects and to choose the sample points. Rectangles are x, y, width and height in
// pixels from the bottom-left, so PNG rows are flipped before they are compared.
constexpr Color kBox{0.1f, 0.7f, 0.2f, 1};
constexpr Color kFog{0.8f, 0.4f, 0.6f, 1};
constexpr Color kImage{0.9f, 0.1f, 0.1f, 1};
constexpr Color kText{1, 1, 0, 1};
constexpr Rect kImageRect{40, 520, 160, 120};
constexpr Rect kTextRect{900, 560, 300, 80};

// A PNG read back, rows from the top as the file stores them.
struct Png {
    int width = 0, height = 0;
    std::vector<uint8_t> rgb;
    // Row 0 of the file is the top, so y = 0 reads row height - 1. The caller keeps x and y inside
    // the picture.
    Rgb AtFromBottom(int x, int y) const {
        const size_t i = (size_t(height - 1 - y) * size_t(width) + size_t(x)) * 3;
        return {rgb[i], rgb[i + 1], rgb[i + 2]};
    }
};

Png ReadPng(const std::string& path) {
    Png png;
    int channels = 0;
    // Asks for three channels whatever the file holds, matching the 3-byte step in AtFromBottom.
    // On failure the pixel vector stays empty.
    unsigned char* data = stbi_load(path.c_str(), &png.width, &png.height, &channels, 3);
    if (!data) return png;
    png.rgb.assign(data, data + size_t(png.width) * size_t(png.height) * 3);
    stbi_image_free(data);
    return png;
}

class Screenshot : public WindowTest, public ::testing::WithParamInterface<float> {
protected:
    void BuildScene() {
        QualitySettings::Get().renderScale = GetParam();
        RenderSettings& rs = RenderSettings::Get();
        // Unlit by any light: ambient white shows each surface in its own colour.
        rs.ambientLight = Color::White();
        rs.ambientIntensity = 1;
        rs.fog = true;
        rs.fogColor = kFog;
        // The box at depth 4 is nearer than the fog's start and keeps its colour; the wall at 95
        // is beyond its end at 60 and shows pure fog colour.
        rs.fogStartDistance = 10;
        rs.fogEndDistance = 60;
        MakeCamera(100);
        MakeMesh("Box", Mesh::Box({1, 1, 1}), {0, 0, 4}, kBox);
        // A wall past the fog's end, just inside the far plane.
        MakeMesh("Wall", Mesh::Quad(400, 400), {0, 0, 95}, Color::Blue());

        SceneObject& canvas = MakeCanvas();
        MakeRect("Image", canvas, kImageRect).AddComponent<Image>().color = kImage;
        Text& text = MakeRect("Text", canvas, kTextRect).AddComponent<Text>();
        text.text = "Overlane";
        text.fontSize = 48;
        text.color = kText;
        text.alignment = TextAnchor::MiddleCenter;
    }

    // The tolerance of 40 also admits glyph pixels slightly blended with the background.
    int CountTextPixels(const Png& png, Rect r) const {
        int count = 0;
        for (int y = int(r.yMin()); y < int(r.yMax()); ++y)
            for (int x = int(r.xMin()); x < int(r.xMax()); ++x)
                if (Near(png.AtFromBottom(x, y), ToRgb(kText), 40)) ++count;
        return count;
    }
};

TEST_P(Screenshot, PngShowsTheBoxTheFogTheImageAndTheText) {
    BuildScene();
    Frames(3);
    // The scale is part of the name, 100 or 50, so the two instances don't write to the same file.
    const std::string path = ::testing::TempDir() + "overlane_screenshot_" + std::to_string(int(GetParam() * 100)) + ".png";
    ASSERT_TRUE(backend->WriteScreenshot(path));
    const Png png = ReadPng(path);
    std::remove(path.c_str());
    ASSERT_EQ(png.width, backend->width());
    ASSERT_EQ(png.height, backend->height());
    const int w = png.width, h = png.height;

    EXPECT_TRUE(Near(png.AtFromBottom(w / 2, h / 2), ToRgb(kBox))) << "box at the centre";
    EXPECT_TRUE(Near(png.AtFromBottom(w / 10, h / 10), ToRgb(kFog))) << "fog over the far wall";
    EXPECT_TRUE(Near(png.AtFromBottom(int(kImageRect.Center().x), int(kImageRect.Center().y)), ToRgb(kImage)));
    EXPECT_TRUE(Near(png.AtFromBottom(int(kImageRect.xMax()) + 4, int(kImageRect.Center().y)), ToRgb(kFog)))
        << "the image stops at its rectangle";

    EXPECT_GT(CountTextPixels(png, kTextRect), 300) << "glyphs inside the text's rectangle";
    // Both strips stop 10 pixels short of the text's rectangle: this one spans y 500 to 550 under
    // a bottom edge of 560.
    const Rect below{kTextRect.x, kTextRect.y - 60, kTextRect.width, 50};
    const Rect left{kTextRect.x - 200, kTextRect.y, 190, kTextRect.height};
    EXPECT_EQ(CountTextPixels(png, below), 0);
    EXPECT_EQ(CountTextPixels(png, left), 0);
}

TEST_P(Screenshot, FadeCoversTheSceneButNotTheUI) {
    BuildScene();
    Frames(2);
    ReadFrame();
    // A copy, because the next ReadFrame replaces the pixels.
    const std::vector<uint8_t> unfaded = pixels;
    const int w = backend->width(), h = backend->height();
    const Vector2 image = kImageRect.Center();

    RenderSettings::Get().fadeColor = Color::Black();
    ReadFrame();
    EXPECT_TRUE(Near(At(w / 2, h / 2), {0, 0, 0})) << "box";
    EXPECT_TRUE(Near(At(w / 10, h / 10), {0, 0, 0})) << "fog";
    EXPECT_TRUE(Near(At(w - 1, h - 1), {0, 0, 0})) << "corner";
    EXPECT_TRUE(Near(At(int(image.x), int(image.y)), ToRgb(kImage))) << "the UI is drawn over the fade";

    RenderSettings::Get().fadeColor = {1, 1, 1, 0.5f};
    ReadFrame();
    const Rgb box = ToRgb(kBox);
    // Half-opaque white averages each channel with 255: a channel of 25 becomes 140. The tolerance
    // absorbs rounding.
    EXPECT_TRUE(Near(At(w / 2, h / 2), {(box.r + 255) / 2, (box.g + 255) / 2, (box.b + 255) / 2}, 4)) << "half way";

    RenderSettings::Get().fadeColor = {1, 1, 1, 0};
    ReadFrame();
    // Compares every byte, so it also relies on the scene being still between frames.
    EXPECT_TRUE(pixels == unfaded) << "a transparent fade changes nothing";
}

INSTANTIATE_TEST_SUITE_P(RenderScales, Screenshot, ::testing::Values(1.0f, 0.5f),
                         [](const auto& info) { return info.param == 1.0f ? "Full" : "Half"; });

}  // namespace
}  // namespace sdl_test
