/*
 * Checks that world position, rotation and scale come out the same whichever way they are asked
 * for. The first test sets GetWorldTRS against the separate getters on a deep chain of objects.
 * The second uses GetWorldTRS as the reference for the placement kept by world(), reading it
 * before and after each entry of a table of moves, so that a value left stale in a subtree shows
 * up. Floats are compared by their bits, since near equality would hide a differing order of
 * operations.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "engine/core/scene_object.h"
#include "engine/host/engine_runtime.h"
#include "engine/ui/rect_transform.h"

using namespace engine;

namespace {

// Stricter than ==: 0.0 and -0.0 count as different, and a NaN matches itself when the bits agree.
bool SameBits(float a, float b) { return std::memcmp(&a, &b, sizeof a) == 0; }

}  // namespace

// The drawn frame takes an object's world values in one walk; they must be exactly what the
// single getters give, or a drawn object would sit a rounding step away from where the game
// placed it and measures it.
TEST(TransformWorldTRS, MatchesTheSingleGettersBitForBit) {
    EngineRuntime rt;
    Transform* parent = nullptr;
    std::vector<Transform*> chain;
    // Seven nested levels, each with its own offset, rotation and uneven scale, let rounding build
    // up, so folding the parents in another order would likely show in the last bits. The local x,
    // for instance, runs from -2 at level 0 to about 5.8 at level 6.
    for (int i = 0; i < 7; ++i) {
        Transform& t = SceneObject::Create("Level" + std::to_string(i), parent).transform();
        t.SetLocalPosition({1.3f * float(i) - 2, 0.7f, -3.1f + float(i)});
        t.SetLocalEulerAngles({13.0f * float(i), 37.0f - float(i), 5.5f * float(i)});
        t.SetLocalScale({1.1f + 0.1f * float(i), 0.9f, i % 2 ? 1.7f : 0.3f});
        chain.push_back(&t);
        parent = &t;
    }
    for (const Transform* t : chain) {
        Vector3 position, scale;
        Quaternion rotation;
        t->GetWorldTRS(position, rotation, scale);
        const Vector3 p = t->position(), s = t->lossyScale();
        const Quaternion q = t->rotation();
        EXPECT_TRUE(SameBits(position.x, p.x) && SameBits(position.y, p.y) && SameBits(position.z, p.z));
        EXPECT_TRUE(SameBits(rotation.x, q.x) && SameBits(rotation.y, q.y) && SameBits(rotation.z, q.z) &&
                    SameBits(rotation.w, q.w));
        EXPECT_TRUE(SameBits(scale.x, s.x) && SameBits(scale.y, s.y) && SameBits(scale.z, s.z));
    }
}

namespace {

// One table row: a test name and a change made to the four objects. A plain function pointer is
// enough because the lambdas capture nothing.
struct Move {
    const char* name;
    void (*apply)(Transform& root, Transform& middle, Transform& leaf, Transform& other);
};
// GoogleTest finds this by argument lookup, so it has to stay in the namespace of Move; without it
// a failing parameter is printed as raw bytes.
void PrintTo(const Move& c, std::ostream* os) { *os << c.name; }

const Move kMoves[] = {
    {"RootLocalPosition", [](Transform& r, Transform&, Transform&, Transform&) { r.SetLocalPosition({4, -2, 9}); }},
    {"MiddleLocalRotation",
     [](Transform&, Transform& m, Transform&, Transform&) { m.SetLocalRotation(Quaternion::Euler({10, 70, -30})); }},
    {"MiddleLocalScale", [](Transform&, Transform& m, Transform&, Transform&) { m.SetLocalScale({2, 0.5f, 3}); }},
    {"RootEulerAngles", [](Transform& r, Transform&, Transform&, Transform&) { r.SetLocalEulerAngles({0, 45, 12}); }},
    {"MiddleWorldPosition", [](Transform&, Transform& m, Transform&, Transform&) { m.SetPosition({-7, 1, 2}); }},
    {"MiddleWorldRotation",
     [](Transform&, Transform& m, Transform&, Transform&) { m.SetRotation(Quaternion::Euler({5, 6, 7})); }},
    {"RootRotate", [](Transform& r, Transform&, Transform&, Transform&) { r.Rotate({0, 90, 0}); }},
    {"MiddleLookAt", [](Transform&, Transform& m, Transform&, Transform&) { m.LookAt({30, 4, -8}); }},
    {"RootTranslate", [](Transform& r, Transform&, Transform&, Transform&) { r.Translate({1, 1, 1}); }},
    {"MiddleToOtherKeepingWorld", [](Transform&, Transform& m, Transform&, Transform& o) { m.SetParent(&o, true); }},
    {"MiddleToOtherKeepingLocal", [](Transform&, Transform& m, Transform&, Transform& o) { m.SetParent(&o, false); }},
    {"LeafToTheTop", [](Transform&, Transform&, Transform& l, Transform&) { l.SetParent(nullptr); }},
    // Moves after a read in between: the positions kept under the root follow only what they
    // were folded from.
    {"RootMovedAndReadThenMiddleMoved",
     [](Transform& r, Transform& m, Transform& l, Transform&) {
         r.SetLocalPosition({4, -2, 9});
         // This read stores placements that include the root's move; the middle's move then has to
         // invalidate the leaf again, though the root stays as it was.
         l.world();
         m.SetLocalPosition({0, 3, 0});
     }},
    {"MiddleToTheTopThenMoved",
     [](Transform&, Transform& m, Transform& l, Transform&) {
         m.SetParent(nullptr, false);
         // Stores the leaf's placement with the middle as its topmost object, so the next move
         // must reach it without any root above.
         l.world();
         m.SetLocalPosition({6, 0, -1});
     }},
    {"RootUnderOtherThenOtherMoved",
     [](Transform& r, Transform&, Transform& l, Transform& o) {
         r.SetParent(&o, false);
         // Other becomes an ancestor only through the new parent link. Once the leaf has been read
         // under it, turning Other has to reach down through root and middle.
         l.world();
         o.SetLocalRotation(Quaternion::Euler({0, -40, 0}));
     }},
};

class TransformWorldCache : public ::testing::TestWithParam<Move> {};

// Compares the kept placement with a fresh walk and rebuilds the matrix from the walked values, so
// a matrix left behind by its parts fails too. Calling world() may refresh what is kept, so a
// later change needs its own check.
void ExpectFresh(const Transform& t) {
    Vector3 position, scale;
    Quaternion rotation;
    t.GetWorldTRS(position, rotation, scale);
    const Transform::WorldPlacement& w = t.world();
    const std::string name = t.gameObject().name();
    EXPECT_TRUE(SameBits(w.position.x, position.x) && SameBits(w.position.y, position.y) &&
                SameBits(w.position.z, position.z)) << name;
    EXPECT_TRUE(SameBits(w.rotation.x, rotation.x) && SameBits(w.rotation.w, rotation.w)) << name;
    EXPECT_TRUE(SameBits(w.lossyScale.x, scale.x) && SameBits(w.lossyScale.z, scale.z)) << name;
    EXPECT_EQ(w.matrix, Matrix4x4::TRS(position, rotation, scale)) << name;
}

}  // namespace

// The drawn frame reads the kept world placement: after any move of an object or one above it,
// it must be what a fresh walk up the parents gives.
TEST_P(TransformWorldCache, EveryMoveReachesTheWholeSubtree) {
    EngineRuntime rt;
    Transform& root = SceneObject::Create("Root").transform();
    Transform& middle = SceneObject::Create("Middle", &root).transform();
    Transform& leaf = SceneObject::Create("Leaf", &middle).transform();
    Transform& other = SceneObject::Create("Other").transform();
    // The starting values differ between the objects, so a move that stops partway down or a
    // change of parent leaves a visible difference.
    root.SetLocalPosition({1, 2, 3});
    middle.SetLocalEulerAngles({0, 30, 0});
    leaf.SetLocalPosition({0, 0, 5});
    other.SetLocalScale({2, 2, 2});
    other.SetLocalPosition({-3, 0, 0});
    // Without this read nothing would be kept yet, and the later checks would pass even if moves
    // never invalidated anything.
    for (const Transform* t : {&root, &middle, &leaf, &other}) t->world();  // kept before the move
    GetParam().apply(root, middle, leaf, other);
    // Other is checked as well, since some moves change it or hang objects under it.
    for (const Transform* t : {&root, &middle, &leaf, &other}) ExpectFresh(*t);
    // The checks above have just refreshed every placement, so this shows that invalidation works
    // again after a refresh, here on the lowest object alone.
    leaf.SetLocalScale({0.5f, 0.5f, 0.5f});  // and a second move after the first was read
    for (const Transform* t : {&root, &middle, &leaf, &other}) ExpectFresh(*t);
}

// Names each case after its row instead of its index. GoogleTest requires these names to be unique
// and made of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Moves, TransformWorldCache, ::testing::ValuesIn(kMoves),
                         [](const ::testing::TestParamInfo<Move>& info) { return std::string(info.param.name); });

