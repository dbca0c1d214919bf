// Meshes and textures changed in place after their first upload are drawn as they are now,
// even when the vertex count stays the same; meshes alike drawn at once still change apart, and
// UI sprites show their own pixels, as they are now.
#include <cmath>

#include "backends/sdl/window_test_support.h"
#include "engine/math/mathf.h"
#include "engine/render/sprite.h"
#include "engine/render/texture_2d.h"
#include "engine/ui/image.h"

namespace sdl_test {
namespace {

constexpr Color kPaint{0.2f, 0.6f, 0.9f, 1};

class CacheReupload : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        // Unlit: ambient white shows each surface in its own colour.
        RenderSettings::Get().ambientLight = Color::White();
        RenderSettings::Get().ambientIntensity = 1;
        MakeCamera();
    }
    Rgb Centre() const { return At(backend->width() / 2, backend->height() / 2); }
};

TEST_F(CacheReupload, MovedVerticesAreDrawnWhereTheyAreNow) {
    auto mesh = Mesh::Quad(1, 1);
    MakeMesh("Quad", mesh, {0, 0, 4}, kPaint);
    Frames(1);
    ReadFrame();
    ASSERT_TRUE(Near(Centre(), ToRgb(kPaint)));

    // Same count, new place: off to the right of the view's centre.
    for (Vector3& v : mesh->vertices) v.x += 1.5f;
    mesh->MarkChanged();
    Frames(1);
    ReadFrame();
    EXPECT_TRUE(Near(Centre(), {0, 0, 0})) << "nothing left at the old place";
    // 1.5 units right at 4 units away: a quarter of the way to the right edge at 60 degrees.
    const int w = backend->width(), h = backend->height();
    const float halfWidth = std::tan(30 * Mathf::Deg2Rad) * 4 * float(w) / float(h);
    EXPECT_TRUE(Near(At(w / 2 + int(1.5f / halfWidth * float(w) / 2), h / 2), ToRgb(kPaint))) << "drawn at the new place";
}

TEST_F(CacheReupload, ChangedPixelsAreDrawnAsTheyAreNow) {
    auto texture = std::make_shared<Texture2D>(2, 2);
    texture->Fill(Color::Red());
    SceneObject& quad = MakeMesh("Quad", Mesh::Quad(1, 1), {0, 0, 4}, Color::White());
    quad.GetComponent<MeshRenderer>()->sharedMaterial()->SetMainTexture(texture);
    Frames(1);
    ReadFrame();
    ASSERT_TRUE(Near(Centre(), {255, 0, 0}));

    texture->Fill(Color::Green());
    ReadFrame();
    EXPECT_TRUE(Near(Centre(), {0, 255, 0})) << "filled";

    for (size_t i = 0; i < texture->pixels.size(); i += 4) {
        texture->pixels[i + 1] = 0;
        texture->pixels[i + 2] = 255;
    }
    texture->MarkChanged();
    ReadFrame();
    EXPECT_TRUE(Near(Centre(), {0, 0, 255})) << "written and marked";
}

TEST_F(CacheReupload, MeshesAlikeChangeApart) {
    // Two meshes built apart with the same vertices, left and right of the view's centre.
    auto left = Mesh::Quad(1, 1), right = Mesh::Quad(1, 1);
    MakeMesh("Left", left, {-1, 0, 4}, kPaint);
    MakeMesh("Right", right, {1, 0, 4}, Color::Red());
    Frames(1);
    ReadFrame();
    const int w = backend->width(), h = backend->height();
    const float halfWidth = std::tan(30 * Mathf::Deg2Rad) * 4 * float(w) / float(h);
    const auto column = [&](float x) { return w / 2 + int(x / halfWidth * float(w) / 2); };
    ASSERT_TRUE(Near(At(column(-1), h / 2), ToRgb(kPaint)));
    ASSERT_TRUE(Near(At(column(1), h / 2), {255, 0, 0}));

    // The left one moves down out of the centre row; the right one stays as it was.
    for (Vector3& v : left->vertices) v.y -= 1.5f;
    left->MarkChanged();
    Frames(1);
    ReadFrame();
    EXPECT_TRUE(Near(At(column(-1), h / 2), {0, 0, 0})) << "the changed one left its place";
    EXPECT_TRUE(Near(At(column(1), h / 2), {255, 0, 0})) << "the other one kept its own";
    const float halfHeight = std::tan(30 * Mathf::Deg2Rad) * 4;
    EXPECT_TRUE(Near(At(column(-1), h / 2 - int(1.5f / halfHeight * float(h) / 2)), ToRgb(kPaint)))
        << "the changed one is drawn where it is now";
}

TEST_F(CacheReupload, SpritesShowTheirOwnPixelsAsTheyAreNow) {
    MakeCamera();
    SceneObject& canvas = MakeCanvas();
    // A texture red on its left half and blue on its right, and a plain green one of another size.
    auto halves = std::make_shared<Texture2D>(8, 4);
    for (int y = 0; y < 4; ++y) {
        for (int x = 0; x < 8; ++x) {
            uint8_t* p = &halves->pixels[size_t(y * 8 + x) * 4];
            p[0] = x < 4 ? 255 : 0;
            p[1] = 0;
            p[2] = x < 4 ? 0 : 255;
            p[3] = 255;
        }
    }
    halves->MarkChanged();
    auto green = std::make_shared<Texture2D>(3, 5);
    green->Fill(Color::Green());
    const auto sprite = [](std::shared_ptr<Texture2D> texture, Rect rect) {
        auto s = std::make_shared<Sprite>();
        s->texture = std::move(texture);
        s->rect = rect;
        return s;
    };
    struct Case {
        const char* name;
        std::shared_ptr<Sprite> sprite;
        Rect place;
        Rgb colour;
    };
    const Case cases[] = {
        {"whole", sprite(green, {0, 0, 3, 5}), {40, 40, 120, 120}, {0, 255, 0}},
        {"left half", sprite(halves, {0, 0, 4, 4}), {200, 40, 120, 120}, {255, 0, 0}},
        {"right half", sprite(halves, {4, 0, 4, 4}), {360, 40, 120, 120}, {0, 0, 255}},
    };
    for (const Case& c : cases) MakeRect(c.name, canvas, c.place).AddComponent<Image>().sprite = c.sprite;
    ReadFrame();
    for (const Case& c : cases)
        EXPECT_TRUE(Near(At(int(c.place.Center().x), int(c.place.Center().y)), c.colour)) << c.name;
    // At its edges filtering reads the texels beyond, which for a whole texture are its own
    // opposite edges: all green.
    for (int x : {42, 157}) EXPECT_TRUE(Near(At(x, 100), {0, 255, 0}, 2)) << "edge at " << x;
    for (int y : {42, 157}) EXPECT_TRUE(Near(At(100, y), {0, 255, 0}, 2)) << "edge at " << y;

    green->Fill(Color::Blue());
    ReadFrame();
    EXPECT_TRUE(Near(At(100, 100), {0, 0, 255})) << "filled again";
}

}  // namespace
}  // namespace sdl_test
