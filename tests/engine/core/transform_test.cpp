#include <gtest/gtest.h>

#include <cstring>

#include "engine/core/scene_object.h"
#include "engine/host/engine_runtime.h"

using namespace engine;

namespace {

bool SameBits(float a, float b) { return std::memcmp(&a, &b, sizeof a) == 0; }

}  // namespace

// The drawn frame takes an object's world values in one walk; they must be exactly what the
// single getters give, or a drawn object would sit a rounding step away from where the game
// placed it and measures it.
TEST(TransformWorldTRS, MatchesTheSingleGettersBitForBit) {
    EngineRuntime rt;
    Transform* parent = nullptr;
    std::vector<Transform*> chain;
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
