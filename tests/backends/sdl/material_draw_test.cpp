// Materials as drawn: one per sub-mesh, the detail texture under its keyword, the colour
// intensity; and a canvas drawn through its camera, behind what is nearer than its plane.
#include "backends/sdl/window_test_support.h"
#include "engine/render/texture_2d.h"
#include "engine/ui/image.h"

namespace sdl_test {
namespace {

// Draws quads and a camera canvas in a window and compares single pixels of the frame with
// expected colours. Each test builds its scene in front of the fixture's camera with unlit
// materials, then changes material or canvas settings step by step. ReadFrame has to follow each
// change before a pixel is sampled, because the sampling helpers look at the frame last read.
class MaterialDraw : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        // A skip or fatal failure in the base set-up returns only from that function, so without
        // this check the lines below would still run.
        if (IsSkipped() || HasFatalFailure()) return;
        RenderSettings::Get().ambientLight = Color::White();
        RenderSettings::Get().ambientIntensity = 1;
        camera = &MakeCamera();
    }
    Rgb Centre() const { return At(backend->width() / 2, backend->height() / 2); }
    static std::shared_ptr<Material> Unlit(Color c) {
        auto m = std::make_shared<Material>("Unlit/Color");
        m->SetColor(c);
        return m;
    }

    Camera* camera = nullptr;
};

TEST_F(MaterialDraw, EachSubMeshIsDrawnWithItsOwnMaterialAndAnExtraOneOverTheLast) {
    // Two quads side by side, one sub-mesh each.
    auto mesh = std::make_shared<Mesh>();
    for (float x : {-0.6f, 0.6f}) {
        const auto part = Mesh::Quad(1, 1);
        // Each quad's indices count from its own first vertex, so they are shifted by the vertices
        // already in the mesh: 0 for the first quad, the first quad's vertex count for the second.
        // Taken before the vertices are appended.
        const uint32_t base = uint32_t(mesh->vertices.size());
        for (const Vector3& v : part->vertices) mesh->vertices.push_back(v + Vector3{x, 0, 0});
        mesh->normals.insert(mesh->normals.end(), part->normals.begin(), part->normals.end());
        mesh->uv.insert(mesh->uv.end(), part->uv.begin(), part->uv.end());
        for (uint32_t i : part->indices) mesh->indices.push_back(base + i);
    }
    mesh->subMeshes = {{0, 6}, {6, 6}};
    SceneObject& o = MakeMesh("Body", mesh, {0, 0, 4}, Color::White());
    auto& renderer = *o.GetComponent<MeshRenderer>();
    renderer.SetSharedMaterials({Unlit(Color::Red()), Unlit(Color::Blue())});
    Frames(1);
    ReadFrame();
    const int w = backend->width(), h = backend->height();
    EXPECT_TRUE(Near(At(w / 2 - w / 10, h / 2), {255, 0, 0})) << "left part";
    EXPECT_TRUE(Near(At(w / 2 + w / 10, h / 2), {0, 0, 255})) << "right part";

    // A third material draws the last part again, after the second.
    renderer.SetSharedMaterials({Unlit(Color::Red()), Unlit(Color::Blue()), Unlit(Color::Green())});
    // The third material draws the same triangles at the same depth as the second, so the order of
    // drawing decides the colour; repeated frames check that the order holds.
    for (int i = 0; i < 5; ++i) {
        ReadFrame();
        ASSERT_TRUE(Near(At(w / 2 + w / 10, h / 2), {0, 255, 0})) << "frame " << i;
    }
    EXPECT_TRUE(Near(At(w / 2 - w / 10, h / 2), {255, 0, 0})) << "the first part keeps its own";
}

TEST_F(MaterialDraw, DetailTextureDoublesUnderItsKeywordAndIntensityScalesTheColour) {
    auto detail = std::make_shared<Texture2D>(2, 2);
    // Doubled, this is 0.5, 1, 0.5, which over white gives the 128, 255, 128 expected once the
    // keyword is on.
    detail->Fill({0.25f, 0.5f, 0.25f, 1});
    auto material = Unlit(Color::White());
    material->SetTexture("_DetailAlbedoMap", detail);
    SceneObject& o = MakeMesh("Quad", Mesh::Quad(1, 1), {0, 0, 4}, Color::White());
    o.GetComponent<MeshRenderer>()->SetSharedMaterial(material);
    Frames(1);
    ReadFrame();
    EXPECT_TRUE(Near(Centre(), {255, 255, 255})) << "without the keyword the detail is not used";

    material->EnableKeyword("_DETAIL_MULX2");
    ReadFrame();
    EXPECT_TRUE(Near(Centre(), {128, 255, 128})) << "twice the detail colour";

    material->DisableKeyword("_DETAIL_MULX2");
    material->SetColor("_BaseColor", {0.2f, 0.1f, 0.3f, 1});
    // Times 3 the colour is 0.6, 0.3, 0.9, or 153, 77, 230 in bytes.
    material->SetFloat("_BaseColorRGBIntensity", 3);
    ReadFrame();
    EXPECT_TRUE(Near(Centre(), {153, 77, 230})) << "colour times intensity";
}

TEST_F(MaterialDraw, ACameraCanvasLiesAtItsPlaneBehindNearerMeshes) {
    MakeMesh("Box", Mesh::Quad(1, 1), {0, 0, 4}, Color::Red())
        .GetComponent<MeshRenderer>()
        ->SetSharedMaterial(Unlit(Color::Red()));
    SceneObject& canvasObject = MakeCanvas();
    auto& canvas = *canvasObject.GetComponent<Canvas>();
    canvas.renderMode = Canvas::RenderMode::ScreenSpaceCamera;
    canvas.worldCamera = camera;
    // The plane at 10 lies behind the box at depth 4; the later 2 puts it in front.
    canvas.planeDistance = 10;
    const int w = backend->width(), h = backend->height();
    MakeRect("Panel", canvasObject, {0, 0, float(w), float(h)}).AddComponent<Image>().color = Color::Green();
    Frames(1);
    ReadFrame();
    EXPECT_TRUE(Near(Centre(), {255, 0, 0})) << "the box is nearer than the canvas";
    EXPECT_TRUE(Near(At(w / 10, h / 10), {0, 255, 0})) << "the canvas covers the rest of the view";

    canvas.planeDistance = 2;
    ReadFrame();
    EXPECT_TRUE(Near(Centre(), {0, 255, 0})) << "the canvas is nearer than the box";

    canvas.planeDistance = 10;
    camera->SetEnabled(false);
    ReadFrame();
    EXPECT_TRUE(Near(Centre(), {0, 0, 0})) << "with its camera off the canvas is not drawn, not even as an overlay";

    // The camera is still disabled and the render mode unchanged, so clearing the reference alone
    // turns the canvas into an overlay.
    canvas.worldCamera = nullptr;
    ReadFrame();
    EXPECT_TRUE(Near(Centre(), {0, 255, 0})) << "without a camera the canvas is an overlay";
}

}  // namespace
}  // namespace sdl_test
