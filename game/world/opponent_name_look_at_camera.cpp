#include "game/world/opponent_name_look_at_camera.h"

#include "engine/core/runtime.h"
#include "engine/core/scene_object.h"
#include "engine/render/camera.h"

namespace game {

namespace {

constexpr float kTurnEvery = 0.01f;

engine::Transform* MainCameraTransform() {
    engine::Camera* camera = engine::Camera::main();
    return camera ? &camera->transform() : nullptr;
}

}  // namespace

void OpponentNameLookAtCamera::Start() { target = MainCameraTransform(); }

void OpponentNameLookAtCamera::Update() {
    if (!target) target = MainCameraTransform();
    engine::Transform& self = transform();
    // Looking at the camera turns the label's back to it; a mirrored x reads it right again.
    const engine::Vector3 scale = self.localScale();
    if (scale.x >= 1 && scale.x <= 1.01f) self.SetLocalScale({-1, 1, 1});
    timeDelayUpdate += engine::Time::deltaTime();
    if (!target || timeDelayUpdate < kTurnEvery) return;
    timeDelayUpdate = 0;
    self.LookAt(target->position());
    previousPosition = self.localRotation();
}

}  // namespace game
