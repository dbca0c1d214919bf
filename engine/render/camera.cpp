/*
 * Turns a camera's transform, lens settings and viewport share into matrices and pixel positions,
 * and picks the main camera. Cameras list themselves in RenderWorld from Awake to OnDestroy, and
 * main() searches that list. Pixel sizes follow the current Screen, so nothing here is cached.
 */
#include "engine/render/camera.h"

#include <algorithm>
#include <cmath>

#include "engine/core/scene_object.h"
#include "engine/device/screen.h"
#include "engine/render/render_world.h"

namespace engine {

Camera* Camera::main() {
    Camera* firstEnabled = nullptr;
    for (Camera* c : RenderWorld::Get().cameras) {
        if (!c->isActiveAndEnabled()) continue;
        if (c->gameObject().CompareTag("MainCamera")) return c;
        if (!firstEnabled) firstEnabled = c;
    }
    return firstEnabled;
}

// Rounded to the nearest pixel: a share of 0.25 on a 1001-wide screen is 250.25, giving 250.
int Camera::pixelWidth() const { return int(std::lround(float(Screen::Get().width()) * rect.width)); }
int Camera::pixelHeight() const { return int(std::lround(float(Screen::Get().height()) * rect.height)); }
float Camera::aspect() const { return float(pixelWidth()) / float(pixelHeight()); }

Matrix4x4 Camera::ViewMatrix() const {
    const Transform& t = transform();
    // The inverse of the camera's placement: move the world by minus the position first, then undo
    // the rotation. The object's scale is left out.
    Matrix4x4 view = Matrix4x4::TRS({}, Quaternion::Inverse(t.rotation()), Vector3::One()) *
                     Matrix4x4::TRS(-t.position(), Quaternion::Identity(), Vector3::One());
    // Forward is +Z in the world but -Z in camera space.
    for (int column = 0; column < 4; ++column) view(2, column) = -view(2, column);
    return view;
}

Matrix4x4 Camera::ProjectionMatrix() const {
    return Matrix4x4::Perspective(fieldOfView, aspect(), nearClipPlane, farClipPlane);
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const {
    // The engine:: prefix is needed, as the member of the same name hides the free function.
    const Vector3 p = engine::WorldToScreenPoint(ProjectionMatrix() * ViewMatrix(), world, float(pixelWidth()),
                                                 float(pixelHeight()));
    // From the viewport's corner to the screen's.
    return {p.x + rect.x * float(Screen::Get().width()), p.y + rect.y * float(Screen::Get().height()), p.z};
}

void Camera::Awake() { RenderWorld::Get().cameras.push_back(this); }
void Camera::OnDestroy() { std::erase(RenderWorld::Get().cameras, this); }

}  // namespace engine
