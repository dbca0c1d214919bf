#pragma once
#include <array>

#include "engine/backends/sdl/sprite_batch.h"
#include "engine/math/color.h"
#include "engine/math/matrix.h"
#include "engine/math/vector.h"

namespace engine {

// One camera's view of the scene as the passes draw it.
struct SceneView {
    Matrix4x4 view, projection, viewProjection;
    Vector3 eye, right, up, forward;
    int cullingMask = ~0;
    std::array<Vector4, 6> planes;  // frustum, pointing inwards
    int pixelWidth = 0, pixelHeight = 0;
    FogParams fog;

    // The frustum holds some of the sphere.
    bool SeesSphere(Vector3 centre, float radius) const;
};

// Lighting of the frame: ambient, one directional light and the nearest point and spot lights.
struct SceneLighting {
    static constexpr int kMaxLights = 8;
    Color ambient;
    Vector3 sunDirection{0, -1, 0};  // the way the light travels
    Color sunColor{0, 0, 0, 1};      // colour x intensity; black without a directional light
    int lightCount = 0;
    std::array<Vector4, kMaxLights> positions{};   // xyz, range
    std::array<Vector4, kMaxLights> colors{};      // rgb x intensity, cosine of half the cone (-2: all round)
    std::array<Vector3, kMaxLights> directions{};  // spot lights' axes
};

}  // namespace engine
