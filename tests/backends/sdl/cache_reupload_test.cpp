// Meshes and textures changed in place after their first upload are drawn as they are now,
// even when the vertex count stays the same.
#include <cmath>

#include "backends/sdl/window_test_support.h"
#include "engine/math/mathf.h"
#include "engine/render/texture_2d.h"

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

}  // namespace
}  // namespace sdl_test
