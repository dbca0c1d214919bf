#pragma once
#include "engine/core/component.h"
#include "engine/math/color.h"
#include "engine/math/matrix.h"
#include "engine/math/rect.h"

namespace engine {

// A perspective view of the scene from its object's transform, looking along +Z.
class Camera final : public Component {
public:
    enum class ClearFlags { Skybox, SolidColor, DepthOnly, Nothing };

    float fieldOfView = 60;  // vertical, degrees
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000;
    ClearFlags clearFlags = ClearFlags::Skybox;
    Color backgroundColor{0.19f, 0.3f, 0.47f, 0};
    // Cameras draw in increasing depth, later ones over earlier ones.
    float depth = 0;
    // Bit n set: objects on layer n are drawn.
    int cullingMask = ~0;
    // The part of the screen it draws into, as shares of its width and height.
    Rect rect{0, 0, 1, 1};
    // Whether the post-processing volumes apply to this camera's view.
    bool postProcessing = true;

    // First enabled camera on an active object tagged "MainCamera", else the first enabled
    // camera; null when there is none.
    static Camera* main();

    // Of the camera's viewport.
    int pixelWidth() const;
    int pixelHeight() const;
    float aspect() const;

    // World to camera space, camera space looking down -Z as ProjectionMatrix expects.
    Matrix4x4 ViewMatrix() const;
    Matrix4x4 ProjectionMatrix() const;
    // Pixels from the bottom-left of the screen (through the camera's viewport); z is the
    // distance in front of the camera (negative behind it).
    Vector3 WorldToScreenPoint(Vector3 world) const;

    void Awake() override;
    void OnDestroy() override;
};

}  // namespace engine
