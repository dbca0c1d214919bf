// The record of what is drawn, built headless from a small scene.
#include <gtest/gtest.h>

#include "engine/core/scene_object.h"
#include "engine/device/screen.h"
#include "engine/host/engine_runtime.h"
#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_filter.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/render/post_process_volume.h"
#include "engine/render/render_frame.h"
#include "engine/render/render_settings.h"
#include "engine/render/text_mesh.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "support/alloc_counter.h"

using namespace engine;

namespace {

constexpr float kDt = 1.0f / 60;

std::shared_ptr<Material> Tinted(const char* name, Color c) {
    auto m = std::make_shared<Material>();
    m->name = name;
    m->SetColor(c);
    return m;
}

// Two triangles as two sub-meshes.
std::shared_ptr<Mesh> TwoPartMesh() {
    // The quad has six indices, and each pair is a start and a count: 0 to 2, then 3 to 5.
    auto mesh = Mesh::Quad(1, 1);
    mesh->subMeshes = {{0, 3}, {3, 3}};
    return mesh;
}

// The test framework builds a new fixture for each test, so every scene starts from an empty
// runtime. The helpers are static but create objects in the runtime that rt keeps alive.
class RenderFrameTest : public ::testing::Test {
protected:
    // Members are constructed before this body runs, so rt already exists when the screen is asked
    // for. The canvas test counts on these pixel sizes.
    RenderFrameTest() { Screen::Get().SetResolution(1280, 720); }

    // Runs one frame, then asks for its record. The result is a reference to the engine's own
    // record, whose buffers are used again for later frames, so finish reading it before stepping
    // again.
    const RenderFrame& Frame() {
        rt.Step(kDt);
        return RenderFrame::Get();
    }

    // The mesh sits in a MeshFilter beside the renderer. No material is assigned; tests that care
    // about materials set them on the returned renderer.
    static MeshRenderer& MakeMesh(const char* name, std::shared_ptr<Mesh> mesh, Vector3 at) {
        auto& o = SceneObject::Create(name);
        o.transform().SetPosition(at);
        o.AddComponent<MeshFilter>().mesh = std::move(mesh);
        return o.AddComponent<MeshRenderer>();
    }

    // Gives the canvas one Image child, named after it, so it records one UI item before a test
    // adds more. The draw order can then be read from the graphics' names.
    static Canvas& MakeCanvas(const char* name, int order) {
        auto& canvas = CreateUIObject(name).AddComponent<Canvas>();
        canvas.sortingOrder = order;
        auto& image = CreateUIObject(std::string(name) + "_Image", &canvas.transform());
        image.AddComponent<Image>();
        return canvas;
    }

    // Emits three particles at once, so the system has something to draw in the very next frame. A
    // null parent leaves it in the scene, outside any canvas.
    static ParticleSystem& MakeBurst(const char* name, Transform* parent) {
        auto& o = SceneObject::Create(name);
        if (parent) o.transform().SetParent(parent, false);
        auto& ps = o.AddComponent<ParticleSystem>();
        ps.Emit(3);
        return ps;
    }

    EngineRuntime rt;
};

// Three materials meet two sub-meshes: slots 0 and 1 take their own, and slot 2 draws sub-mesh 1
// again, so two items share the index range starting at 3.
TEST_F(RenderFrameTest, EachMaterialDrawsItsSubMeshAndExtraMaterialsDrawTheLastAgain) {
    // The lit and unlit brake-light colours.
    const Color lit{1, 1, 1, 1}, unlit{0.66f, 0.66f, 0.66f, 1};
    auto shared = Tinted("BrakeLight", lit);
    auto glass = Tinted("Glass", {0.2f, 0.3f, 0.4f, 0.5f});
    auto effect = Tinted("Effect", {1, 0.8f, 0, 1});
    MeshRenderer& body = MakeMesh("Body", TwoPartMesh(), {2, 0, 5});
    body.SetSharedMaterials({shared, glass, effect});
    // Asking for materials() gives this renderer copies of its slots, so the loop below compares
    // colours, not pointers to the materials made here.
    body.materials()[0]->SetColor(unlit);  // this renderer's own copy
    MakeMesh("Hidden", Mesh::Box({1, 1, 1}), {}).gameObject().SetActive(false);
    MakeMesh("Off", Mesh::Box({1, 1, 1}), {}).SetEnabled(false);

    const RenderFrame& f = Frame();
    // The inactive object and the disabled renderer add nothing, so these are the three slots of
    // Body.
    ASSERT_EQ(f.items.size(), 3u);
    struct Expect {
        int subMesh;
        uint32_t start, count;
        Color color;
    };
    const Expect expected[] = {{0, 0, 3, unlit}, {1, 3, 3, glass->color()}, {1, 3, 3, effect->color()}};
    for (size_t i = 0; i < 3; ++i) {
        const DrawItem& item = f.items[i];
        EXPECT_EQ(item.subMesh, expected[i].subMesh) << i;
        EXPECT_EQ(item.indexStart, expected[i].start) << i;
        EXPECT_EQ(item.indexCount, expected[i].count) << i;
        EXPECT_EQ(item.material->color(), expected[i].color) << i;
        // The translation is in column 3 of the matrix: row 0 holds x and row 2 holds z.
        EXPECT_FLOAT_EQ(item.model(0, 3), 2);
        EXPECT_FLOAT_EQ(item.model(2, 3), 5);
    }
    EXPECT_EQ(shared->color(), lit) << "the shared material keeps its colour";
    // Opaque and blended items are told apart by the sort key: alpha 1 stays below
    // TransparentQueue, and the glass with alpha 0.5 lies at or above it.
    EXPECT_LT(f.items[0].sortKey, Material::TransparentQueue);
    EXPECT_GE(f.items[1].sortKey, Material::TransparentQueue) << "see-through glass blends";
}

TEST_F(RenderFrameTest, SubMeshesRunningPastTheIndicesAreCut) {
    auto mesh = Mesh::Quad(1, 1);  // six indices
    // The first range would end at 12, so its count of 9 is cut to the 3 indices left after index
    // 3. The second starts at 8, past the end, which leaves it empty.
    mesh->subMeshes = {{3, 9}, {8, 2}};
    MakeMesh("Cut", mesh, {}).SetSharedMaterials({Tinted("A", Color::White()), Tinted("B", Color::White())});
    const RenderFrame& f = Frame();
    ASSERT_EQ(f.items.size(), 1u) << "an empty sub-mesh is not drawn";
    EXPECT_EQ(f.items[0].indexStart, 3u);
    EXPECT_EQ(f.items[0].indexCount, 3u);
}

TEST_F(RenderFrameTest, ViewsGoByDepthEachWithItsPostProcessingSwitch) {
    SceneObject::Create("Global Volume").AddComponent<PostProcessVolume>();
    auto& fx = SceneObject::Create("fx_Camera").AddComponent<Camera>();
    // This camera is created first but has the higher depth, so it must come second. Creation
    // order alone would put it at index 0.
    fx.depth = 2;
    fx.clearFlags = Camera::ClearFlags::DepthOnly;
    fx.postProcessing = false;
    auto& main = SceneObject::Create("Main Camera").AddComponent<Camera>();
    main.transform().SetPosition({0, 3, -6});
    SceneObject::Create("Off").AddComponent<Camera>().SetEnabled(false);
    RenderSettings::Get().fadeColor = {0, 0, 0, 0.25f};

    const RenderFrame& f = Frame();
    ASSERT_EQ(f.views.size(), 2u);
    EXPECT_EQ(f.views[0].eye, (Vector3{0, 3, -6}));
    // The flag needs both the camera's own switch and a volume in the scene. This view has both;
    // the effects view has the volume but its switch is off.
    EXPECT_TRUE(f.views[0].postProcessing);
    EXPECT_EQ(f.views[1].clear, Camera::ClearFlags::DepthOnly);
    EXPECT_FALSE(f.views[1].postProcessing);
    EXPECT_FLOAT_EQ(f.fadeColor.a, 0.25f);

    SceneObject::Destroy(SceneObject::Find("Global Volume"));
    EXPECT_FALSE(Frame().views[0].postProcessing) << "no volume, nothing to apply";
}

// Six canvases are made and two are drawn. The others each fail for a reason of their own: the
// canvas is disabled, its camera is off, its layer is masked out, or its plane is too far away.
TEST_F(RenderFrameTest, CanvasesKeepTheirOrderAndAnEffectsCanvasDrawsThroughItsCamera) {
    auto& fxCamera = SceneObject::Create("fx_Camera").AddComponent<Camera>();
    fxCamera.depth = 1;
    fxCamera.transform().SetPosition({0, 1, -10});
    Canvas& top = MakeCanvas("popup_Canvas", 10);
    Canvas& fxCanvas = MakeCanvas("fxCanvas_Canvas", 5);
    fxCanvas.renderMode = Canvas::RenderMode::ScreenSpaceCamera;
    fxCanvas.worldCamera = &fxCamera;
    fxCanvas.planeDistance = 20;
    // Camera mode through a camera that draws nothing of it: not drawn, not even as an overlay.
    Canvas& lost = MakeCanvas("lost_Canvas", 7);  // its camera is off
    auto& offCamera = SceneObject::Create("Off").AddComponent<Camera>();
    offCamera.SetEnabled(false);
    lost.renderMode = Canvas::RenderMode::ScreenSpaceCamera;
    lost.worldCamera = &offCamera;
    Canvas& culled = MakeCanvas("culled_Canvas", 8);  // its camera's culling mask leaves its layer out
    auto& blindCamera = SceneObject::Create("Blind").AddComponent<Camera>();
    // Clears bit 5 and leaves the other bits set, so this camera sees every layer but the one the
    // canvas is put on.
    blindCamera.cullingMask = ~(1 << 5);
    culled.gameObject().layer = 5;
    culled.renderMode = Canvas::RenderMode::ScreenSpaceCamera;
    culled.worldCamera = &blindCamera;
    Canvas& far = MakeCanvas("far_Canvas", 9);  // its plane lies beyond the far clip plane
    far.renderMode = Canvas::RenderMode::ScreenSpaceCamera;
    far.worldCamera = &fxCamera;
    // One unit past the clip plane is enough to drop the canvas, although fx_Camera does draw the
    // other canvas it is given.
    far.planeDistance = fxCamera.farClipPlane + 1;
    MakeCanvas("mainMenu_Canvas", 0);
    MakeBurst("Unlock_Particles", &fxCanvas.transform());
    MakeBurst("Smoke", nullptr);
    MakeBurst("Hidden_Particles", &top.transform());
    MakeBurst("Lost_Particles", &lost.transform());
    top.SetEnabled(false);

    // As the window draws them: the canvases of each camera's view, then the overlays.
    const RenderFrame& f = Frame();
    ASSERT_EQ(f.canvases.size(), 2u);
    // The effects canvas has sorting order 5 and the menu 0, yet it comes first: canvases seen
    // through a camera are drawn before overlays, whatever their order.
    const char* names[] = {"fxCanvas_Canvas_Image", "mainMenu_Canvas_Image"};
    // The index of the view a canvas is drawn in, or -1 for an overlay. Blind sorts before
    // fx_Camera, whose depth is 1, so the effects view is number 1; the disabled camera has no
    // view.
    const int views[] = {1, -1};
    for (size_t i = 0; i < 2; ++i) {
        const CanvasDraw& c = f.canvases[i];
        ASSERT_EQ(c.itemCount, 1u) << i;
        EXPECT_EQ(f.uiItems[c.firstItem].graphic->name(), names[i]);
        EXPECT_EQ(c.view, views[i]) << names[i];
    }
    // The effects canvas's particles draw in its turn; the scene's own in the 3D view.
    ASSERT_EQ(f.particles.size(), 2u) << "particles under a canvas that is off or not drawn are not drawn";
    // The index into canvases of the canvas the particles belong to, or -1 for particles in the
    // scene.
    EXPECT_EQ(f.particles[0].canvas, 0);
    EXPECT_EQ(f.particles[1].canvas, -1);

    // The canvas lies 20 in front of its camera and covers exactly its view.
    const Matrix4x4& toWorld = f.canvases[0].toWorld;
    // Canvas points are in pixels, so the middle of 1280 by 720 is (640, 360). The camera stands
    // at z -10 and looks along +z, so 20 in front of it is z 10.
    const Vector3 centre = toWorld.MultiplyPoint3x4({640, 360, 0});
    EXPECT_NEAR((centre - Vector3{0, 1, 10}).Magnitude(), 0, 1e-3f);
    for (Vector2 corner : {Vector2{0, 0}, Vector2{1280, 720}, Vector2{1280, 0}}) {
        // A round trip: a canvas pixel goes to the world and back through the camera, and must
        // land on the same screen pixel with the plane distance as its depth.
        const Vector3 s = fxCamera.WorldToScreenPoint(toWorld.MultiplyPoint3x4({corner.x, corner.y, 0}));
        EXPECT_NEAR(s.x, corner.x, 0.05f);
        EXPECT_NEAR(s.y, corner.y, 0.05f);
        EXPECT_NEAR(s.z, 20, 1e-3f);
    }
}

TEST_F(RenderFrameTest, TextIsDrawnOnceWithEachOfItsMaterialsInOrder) {
    auto& name = SceneObject::Create("CarName_Pos").AddComponent<TextMesh>();
    name.text = "Racer";
    name.color = {1, 1, 1, 0.5f};
    auto own = Tinted("carName_Mat", Color::White());
    auto glow = Tinted("Mesh_MeshEffect", {1, 0.5f, 0, 1});
    name.SetSharedMaterials({own, glow});
    auto& plain = SceneObject::Create("Plate").AddComponent<TextMesh>();
    plain.text = "AB 12";

    const RenderFrame& f = Frame();
    ASSERT_EQ(f.texts.size(), 3u);
    EXPECT_EQ(f.texts[0].material, own.get());
    EXPECT_EQ(f.texts[1].material, glow.get());
    // The text's colour times the material's, channel by channel: (1, 1, 1, 0.5) by (1, 0.5, 0, 1)
    // gives (1, 0.5, 0, 0.5).
    EXPECT_EQ(f.texts[1].color, (Color{1, 0.5f, 0, 0.5f}));
    EXPECT_EQ(f.TextOf(f.texts[1]), "Racer");
    // A text without materials is still recorded once, with a null material, so code that draws
    // the record must expect null here.
    EXPECT_EQ(f.texts[2].material, nullptr);
    EXPECT_EQ(f.TextOf(f.texts[2]), "AB 12");
}

TEST_F(RenderFrameTest, UIItemsKeepTheValuesTheyWereRecordedWith) {
    Canvas& canvas = MakeCanvas("header_Canvas", 0);
    auto& bar = CreateUIObject("Bar", &canvas.transform());
    GetRectTransform(bar)->SetSizeDelta({300, 40});
    Image& fill = bar.AddComponent<Image>();
    fill.type = ImageType::Filled;
    fill.fillMethod = FillMethod::Horizontal;
    fill.SetFillAmount(0.25f);
    auto& label = CreateUIObject("Cash", &canvas.transform());
    Text& text = label.AddComponent<Text>();
    text.text = "Cash 500";
    text.fontSize = 30;
    text.alignment = TextAnchor::MiddleCenter;

    // The record must be taken before the two changes below. They would show up in the checks if
    // it pointed at the live components rather than holding their values.
    const RenderFrame& f = Frame();
    fill.SetFillAmount(1);  // changes after the record was built are not in it
    text.text = "changed";
    ASSERT_EQ(f.uiItems.size(), 3u);
    // Items follow the order of the children: item 0 is the image from MakeCanvas, then the bar,
    // then the label.
    const UIDrawItem& barItem = f.uiItems[1];
    EXPECT_EQ(barItem.look.type, ImageType::Filled);
    EXPECT_FLOAT_EQ(barItem.look.fillAmount, 0.25f);
    EXPECT_EQ(barItem.size, (Vector2{300, 40}));
    const UIDrawItem& textItem = f.uiItems[2];
    EXPECT_EQ(f.TextOf(textItem), "Cash 500");
    EXPECT_EQ(textItem.textLook.fontSize, 30);
    EXPECT_EQ(textItem.textLook.alignment, TextAnchor::MiddleCenter);
}

TEST_F(RenderFrameTest, SteadyFramesRebuildTheRecordWithoutAllocating) {
    SceneObject::Create("Camera").AddComponent<Camera>();
    for (int i = 0; i < 50; ++i)
        MakeMesh("M", TwoPartMesh(), {float(i), 0, 0}).SetSharedMaterials({Tinted("A", Color::White()), Tinted("B", Color::White())});
    auto& ps = MakeBurst("Smoke", nullptr);
    // With the lifetime below, about 100 * 0.2 = 20 particles are alive at once. That level is
    // reached after some 12 frames, well within the 30 of warm-up.
    ps.emission.rateOverTime = 100;
    ps.startLifetime = 0.2f;  // a steady count within the warm-up
    ps.Play();
    SceneObject::Create("Label").AddComponent<TextMesh>().text = "123";
    Canvas& canvas = MakeCanvas("Canvas", 0);
    // A string this long lives on the heap, so copying it into a fresh string each frame would
    // show in the count.
    CreateUIObject("Score", &canvas.transform()).AddComponent<Text>().text = "a score long enough to leave the small buffer";
    rt.StepFrames(30, kDt);
    // Counted from here because the first frames may allocate while buffers grow to the size of
    // the scene.
    const size_t before = test_support::AllocationCount();
    rt.StepFrames(60, kDt);
    EXPECT_EQ(test_support::AllocationCount() - before, 0u);
    // 50 meshes with two sub-meshes each. Text, particles and UI go to lists of their own and do
    // not count here.
    EXPECT_EQ(RenderFrame::Get().items.size(), 100u);
}

}  // namespace

namespace {

// A window asks for the record after every frame; those builds reuse the buffers too, and the
// record always shows the frame just finished.
TEST_F(RenderFrameTest, ARecordAskedForEveryFrameIsBuiltWithoutAllocating) {
    SceneObject::Create("Camera").AddComponent<Camera>();
    for (int i = 0; i < 50; ++i)
        MakeMesh("M", TwoPartMesh(), {float(i), 0, 0}).SetSharedMaterials({Tinted("A", Color::White()), Tinted("B", Color::White())});
    // Created last, so its items are expected at the end of the list. It has no material assigned
    // and must be recorded all the same.
    MeshRenderer& moving = MakeMesh("Moving", TwoPartMesh(), {0, 0, 0});
    Canvas& canvas = MakeCanvas("Canvas", 0);
    CreateUIObject("Score", &canvas.transform()).AddComponent<Text>().text = "a score long enough to leave the small buffer";
    // Moves the mesh before the step, so a record left over from the frame before would show the
    // old height. The checks run inside the counted stretch as well, so they must not allocate
    // either when they pass.
    auto frame = [&](int i) {
        moving.transform().SetPosition({0, float(i), 0});
        rt.Step(kDt);
        const RenderFrame& f = RenderFrame::Get();
        EXPECT_EQ(f.frame, Runtime::Current().frameCount());
        EXPECT_EQ(f.items.back().model(1, 3), float(i));
    };
    for (int i = 0; i < 30; ++i) frame(i);
    const size_t before = test_support::AllocationCount();
    for (int i = 30; i < 90; ++i) frame(i);
    EXPECT_EQ(test_support::AllocationCount() - before, 0u);
}

}  // namespace
