/*
 * Checks a box collider's world bounds and its choice of rigidbody on small hierarchies built by
 * hand. Each test keeps an EngineRuntime alive while it creates objects, then queries the collider
 * straight after setting transforms and fields. No step runs in between, so both answers must
 * reflect the hierarchy as it stands at the call.
 */
#include "engine/physics/box_collider.h"

#include <gtest/gtest.h>

#include "engine/core/scene_object.h"
#include "engine/host/engine_runtime.h"
#include "engine/physics/rigidbody.h"

namespace engine {
namespace {

void ExpectNear(Vector3 actual, Vector3 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f);
    EXPECT_NEAR(actual.y, expected.y, 1e-4f);
    EXPECT_NEAR(actual.z, expected.z, 1e-4f);
}

TEST(BoxColliderBounds, FollowTheTransformChain) {
    struct Case {
        Vector3 parentScale;
        float parentYaw;
        Vector3 childPosition, center, size;
        Vector3 boundsCenter, boundsSize;
    };
    // The second row puts the child at 10 + 2 * 1 = 12 and doubles the box's x size from 1 to 2. A
    // yaw of 90 swaps x and z, turning 2 by 1 by 4 into 4 by 1 by 2. Negative scales must still
    // give positive sizes.
    const Case cases[] = {
        {{1, 1, 1}, 0, {0, 0, 0}, {0, 0, 0}, {1, 1, 1}, {10, 0, 0}, {1, 1, 1}},
        {{2, 1, 1}, 0, {1, 0, 0}, {0, 0, 1}, {1, 2, 3}, {12, 0, 1}, {2, 2, 3}},
        {{1, 1, 1}, 90, {0, 0, 0}, {0, 0, 0}, {2, 1, 4}, {10, 0, 0}, {4, 1, 2}},
        {{-1, 1, -2}, 0, {0, 0, 0}, {0, 0.5f, 0}, {2, 1, 1}, {10, 0.5f, 0}, {2, 1, 2}},
    };
    for (const Case& c : cases) {
        EngineRuntime rt;
        SceneObject& parent = SceneObject::Create("Parent");
        parent.transform().SetLocalPosition({10, 0, 0});
        parent.transform().SetLocalScale(c.parentScale);
        parent.transform().SetLocalEulerAngles({0, c.parentYaw, 0});
        SceneObject& child = SceneObject::Create("Child", &parent.transform());
        child.transform().SetLocalPosition(c.childPosition);
        BoxCollider& box = child.AddComponent<BoxCollider>();
        box.center = c.center;
        box.size = c.size;
        ExpectNear(box.bounds().center, c.boundsCenter);
        ExpectNear(box.bounds().size, c.boundsSize);
    }
}

TEST(ColliderAttachedRigidbody, NearestOnTheObjectOrAParent) {
    EngineRuntime rt;
    SceneObject& car = SceneObject::Create("Car");
    Rigidbody& carBody = car.AddComponent<Rigidbody>();
    SceneObject& body = SceneObject::Create("Body", &car.transform());
    SceneObject& wheel = SceneObject::Create("Wheel", &body.transform());
    Rigidbody& wheelBody = wheel.AddComponent<Rigidbody>();
    SceneObject& loose = SceneObject::Create("Loose");
    // Body has no rigidbody and falls back to the car's, while Wheel's own one wins over the car's
    // further up.
    EXPECT_EQ(body.AddComponent<BoxCollider>().attachedRigidbody(), &carBody);
    EXPECT_EQ(wheel.AddComponent<BoxCollider>().attachedRigidbody(), &wheelBody);
    EXPECT_EQ(loose.AddComponent<BoxCollider>().attachedRigidbody(), nullptr);
}

}  // namespace
}  // namespace engine
