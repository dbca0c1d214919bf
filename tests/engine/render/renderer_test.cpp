/*
 * Tests how a renderer tells shared materials from its own, and the world bounds of a mesh
 * renderer. Asking for material() or materials() swaps the shared material in the slot for a
 * private copy, made on first use, and later calls return that copy. Assigning a shared material
 * drops it, so the next request copies again. Code that means to change a material for every user
 * must therefore go through the shared pointer.
 */
#include <gtest/gtest.h>

#include "engine/core/scene_object.h"
#include "engine/host/engine_runtime.h"
#include "engine/render/mesh_filter.h"
#include "engine/render/mesh_renderer.h"

using namespace engine;

namespace {

MeshRenderer& MakeRenderer(const char* name, std::vector<std::shared_ptr<Material>> materials) {
    auto& r = SceneObject::Create(name).AddComponent<MeshRenderer>();
    r.SetSharedMaterials(std::move(materials));
    return r;
}

}  // namespace

TEST(RendererMaterials, ChangingOwnMaterialLeavesSharedAndOtherRenderersAlone) {
    EngineRuntime rt;
    auto shared = std::make_shared<Material>();
    shared->name = "Paint";
    shared->SetColor(Color::White());
    MeshRenderer& a = MakeRenderer("A", {shared});
    MeshRenderer& b = MakeRenderer("B", {shared});

    a.material()->SetColor(Color::Red());
    EXPECT_EQ(a.material()->color(), Color::Red());
    EXPECT_EQ(shared->color(), Color::White());
    EXPECT_EQ(b.sharedMaterial(), shared);
    // B makes its copy here, after A turned red, and still gets white: it copies the shared
    // material, which A's change did not touch.
    EXPECT_EQ(b.material()->color(), Color::White());
    EXPECT_NE(a.material(), b.material());
    // The backend draws the copy from now on.
    EXPECT_EQ(a.sharedMaterial(), a.material());
    EXPECT_EQ(a.material()->name, "Paint (Instance)");
}

TEST(RendererMaterials, OwnCopyIsMadeOnceUntilASharedMaterialIsAssigned) {
    EngineRuntime rt;
    auto shared = std::make_shared<Material>();
    MeshRenderer& r = MakeRenderer("R", {shared});
    // Held by value to keep the first copy alive after its slot is replaced. Its address then
    // cannot be used again for the second copy, so the later inequality is meaningful.
    const std::shared_ptr<Material> first = r.material();
    EXPECT_EQ(r.material(), first);
    EXPECT_EQ(r.materials().front(), first);

    r.SetSharedMaterial(shared);
    EXPECT_EQ(r.sharedMaterial(), shared);
    EXPECT_NE(r.material(), first);
    EXPECT_NE(r.material(), shared);
}

TEST(RendererMaterials, MaterialsCopiesEverySlotInOrder) {
    EngineRuntime rt;
    auto body = std::make_shared<Material>("Body");
    auto glow = std::make_shared<Material>("Glow");
    MeshRenderer& r = MakeRenderer("R", {body, glow});
    const auto& own = r.materials();
    ASSERT_EQ(own.size(), 2u);
    // The string given to the constructor is the shader, not the name, and copies carry it over.
    // That tells the slots apart although the pointers differ.
    EXPECT_EQ(own[0]->shader, "Body");
    EXPECT_EQ(own[1]->shader, "Glow");
    EXPECT_NE(own[0], body);
    EXPECT_NE(own[1], glow);
}

TEST(RendererMaterials, EmptyRendererHasNoMaterial) {
    EngineRuntime rt;
    MeshRenderer& r = MakeRenderer("R", {});
    EXPECT_EQ(r.sharedMaterial(), nullptr);
    // With no slots there is nothing to copy, so the result is null rather than a new material.
    // Callers have to check it.
    EXPECT_EQ(r.material(), nullptr);
    EXPECT_TRUE(r.materials().empty());
    // Setting the single material on an empty renderer creates the slot.
    r.SetSharedMaterial(std::make_shared<Material>());
    EXPECT_EQ(r.sharedMaterials().size(), 1u);
}

TEST(MeshRendererBounds, CoverTheMeshInWorldSpace) {
    EngineRuntime rt;
    auto& o = SceneObject::Create("Box");
    o.AddComponent<MeshFilter>().mesh = Mesh::Box({2, 4, 6});
    auto& r = o.AddComponent<MeshRenderer>();
    o.transform().SetPosition({10, 0, 0});
    o.transform().SetLocalScale({2, 1, 1});
    o.transform().SetEulerAngles({0, 90, 0});  // local Z now runs along world X
    // Scaling makes the box 4 by 4 by 6, and the quarter turn about Y swaps x and z, which gives 6
    // by 4 by 4.
    const Bounds b = r.bounds();
    EXPECT_NEAR(b.center.x, 10, 1e-4f);
    EXPECT_NEAR(b.size.x, 6, 1e-4f);
    EXPECT_NEAR(b.size.y, 4, 1e-4f);
    EXPECT_NEAR(b.size.z, 4, 1e-4f);

    // The bounds follow the filter's mesh as it is at the time of the call. Without a mesh they
    // shrink to a point at the object's position.
    o.GetComponent<MeshFilter>()->mesh = nullptr;
    EXPECT_EQ(r.bounds().size, Vector3::Zero());
    EXPECT_EQ(r.bounds().center, (Vector3{10, 0, 0}));
}
