// The garage's backdrop traffic drives behind the shown car as the garage camera sees it, also
// while the player swings the camera round the car.
#include <string>

#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "game/garage/garage_fixture.h"

using namespace game;

namespace {

// The looping cars' distance to the camera, less the shown car's: below 0 one lies nearer.
float NearestTrafficMargin(const engine::Vector3& camera, const engine::Vector3& car) {
    const float carDistance = (car - camera).Magnitude();
    float margin = 1e9f;
    for (int i = 0; i < 6; ++i)
        if (engine::SceneObject* v = engine::SceneObject::Find("TrafficVehicle_" + std::to_string(i)))
            margin = std::min(margin, (v->transform().position() - camera).Magnitude() - carDistance);
    return margin;
}

}  // namespace

TEST_F(GarageTest, TheBackdropTrafficNeverComesBetweenTheCameraAndTheCar) {
    Enter(0);
    const engine::Vector3 car = G().cameraHolder->position();
    const float startYaw = G().cameraHolder->localEulerAngles().y;
    bool swung = false;
    for (int step = 0; step < 60; ++step) {
        if (step % 10 == 5) {
            // A swipe across the screen turns the camera round the car.
            engine::Vector2 at{900, 360};
            engine::Input::Get().InjectPointer(0, engine::PointerAction::Down, at);
            h.Frames(1);
            for (int i = 1; i <= 20; ++i) {
                engine::Input::Get().InjectPointer(0, engine::PointerAction::Move, {at.x - 30.0f * float(i), at.y});
                h.Frames(1);
            }
            engine::Input::Get().InjectPointer(0, engine::PointerAction::Up, {at.x - 600, at.y});
        }
        h.Seconds(0.5f);
        swung = swung || std::fabs(G().cameraHolder->localEulerAngles().y - startYaw) > 20;
        EXPECT_GT(NearestTrafficMargin(G().mainCamera->transform().position(), car), 5) << "step " << step;
    }
    EXPECT_TRUE(swung) << "the swipes turned the camera";
}
