/*
 * Paints the sky with one triangle over the view, colouring each pixel from the direction of its
 * view ray. The constructor looks up the uniforms once; Draw fills them from the camera and the
 * material, starting from a day sky's defaults. The caller must have the depth test on and
 * blending off. Draw leaves depth writes on and the depth function at GL_LEQUAL.
 */
#include "engine/backends/sdl/sky_renderer.h"

#include <algorithm>
#include <cmath>

#include "engine/backends/sdl/scene_view.h"
#include "engine/math/mathf.h"
#include "engine/render/material.h"

namespace engine {

namespace {

// The view ray is linear across the screen, so the vertices carry it and each pixel only
// normalises it.
const char* kVertexShader = R"(#version 330 core
uniform vec3 uForward;
uniform vec3 uRight;  // scaled by the tangent of half the horizontal field of view
uniform vec3 uUp;     // scaled by the tangent of half the vertical field of view
out vec3 vRay;
void main() {
    // One triangle covering the screen, at the far plane.
    vec2 p = vec2(float((gl_VertexID & 1) << 2) - 1.0, float((gl_VertexID & 2) << 1) - 1.0);
    vRay = uForward + uRight * p.x + uUp * p.y;
    gl_Position = vec4(p, 1.0, 1.0);
}
)";

const char* kFragmentShader = R"(#version 330 core
in vec3 vRay;
uniform vec3 uTint;      // tint x exposure, neutral at 0.5
uniform vec2 uFacing;    // the sky's bright side on the ground plane (x, z)
uniform vec3 uHorizon;   // the material's own colours, before the tint
uniform vec3 uZenith;
uniform float uStars;    // brightness of the star field, 0 for none
out vec4 fragColor;
float Hash(vec3 p) { return fract(sin(dot(p, vec3(12.9898, 78.233, 37.719))) * 43758.5453); }
void main() {
    vec3 dir = normalize(vRay);
    float toward = dot(dir.xz, uFacing) * inversesqrt(max(dot(dir.xz, dir.xz), 1e-6));
    vec3 horizon = uTint * 2.0 * uHorizon * (0.88 + 0.1 * toward);
    vec3 zenith = uTint * 2.0 * uZenith;
    vec3 ground = horizon * 0.42;
    vec3 sky = mix(horizon, zenith, smoothstep(0.0, 0.55, dir.y));
    // Stars: a sparse set of cells on the sky's sphere, fading out towards the horizon.
    float star = step(0.9975, Hash(floor(dir * 260.0))) * smoothstep(0.08, 0.35, dir.y);
    sky += vec3(uStars * star);
    fragColor = vec4(mix(ground, sky, smoothstep(-0.04, 0.0, dir.y)), 1.0);
}
)";

}  // namespace

SkyRenderer::SkyRenderer() : program_(kVertexShader, kFragmentShader) {
    forwardLoc_ = program_.Uniform("uForward");
    rightLoc_ = program_.Uniform("uRight");
    upLoc_ = program_.Uniform("uUp");
    tintLoc_ = program_.Uniform("uTint");
    facingLoc_ = program_.Uniform("uFacing");
    horizonLoc_ = program_.Uniform("uHorizon");
    zenithLoc_ = program_.Uniform("uZenith");
    starsLoc_ = program_.Uniform("uStars");
    // The core profile refuses to draw without a bound vertex array, even though this one has no
    // attributes.
    glGenVertexArrays(1, &vao_);
}

// Needs the GL context alive; the backend frees the scene renderer before deleting it.
SkyRenderer::~SkyRenderer() { glDeleteVertexArrays(1, &vao_); }

void SkyRenderer::Draw(const SceneView& view, float fieldOfView, const Material* skybox) {
    static const int tintId = Material::PropertyToID("_Tint");
    static const int exposureId = Material::PropertyToID("_Exposure");
    static const int rotationId = Material::PropertyToID("_Rotation");
    static const int horizonId = Material::PropertyToID("_HorizonColor");
    static const int zenithId = Material::PropertyToID("_ZenithColor");
    static const int starsId = Material::PropertyToID("_Stars");
    // The shader doubles the tint, so 0.5 leaves the colours unchanged at exposure 1.
    Color tint{0.5f, 0.5f, 0.5f, 1};
    Color horizon{1, 1, 1, 1}, zenith{0.45f, 0.62f, 0.95f, 1};  // a day sky unless the material has its own
    float exposure = 1, rotation = 0, stars = 0;
    if (skybox) {
        if (skybox->HasProperty(tintId)) tint = skybox->GetColor(tintId);
        if (skybox->HasProperty(exposureId)) exposure = skybox->GetFloat(exposureId);
        if (skybox->HasProperty(horizonId)) horizon = skybox->GetColor(horizonId);
        if (skybox->HasProperty(zenithId)) zenith = skybox->GetColor(zenithId);
        rotation = skybox->GetFloat(rotationId);
        stars = skybox->GetFloat(starsId);
    }
    // The field of view is vertical, in degrees. At 60 degrees and 1280 x 720, tanY is 0.577 and
    // tanX 1.026, so the interpolated rays match the projection the meshes use.
    const float tanY = std::tan(fieldOfView * 0.5f * Mathf::Deg2Rad);
    const float tanX = tanY * float(view.pixelWidth) / float(std::max(1, view.pixelHeight));
    const Vector3 right = view.right * tanX, up = view.up * tanY;
    // Turning the sky by its rotation turns its bright side the same way about the vertical.
    const float turn = rotation * Mathf::Deg2Rad;
    program_.Use();
    glUniform3f(forwardLoc_, view.forward.x, view.forward.y, view.forward.z);
    glUniform3f(rightLoc_, right.x, right.y, right.z);
    glUniform3f(upLoc_, up.x, up.y, up.z);
    glUniform3f(tintLoc_, tint.r * exposure, tint.g * exposure, tint.b * exposure);
    // A rotation of 0 faces +z and one of 90 degrees faces +x.
    glUniform2f(facingLoc_, std::sin(turn), std::cos(turn));
    glUniform3f(horizonLoc_, horizon.r, horizon.g, horizon.b);
    glUniform3f(zenithLoc_, zenith.r, zenith.g, zenith.b);
    glUniform1f(starsLoc_, stars);
    glDepthMask(GL_FALSE);
    // The triangle lies at depth 1, the same as the cleared buffer. GL_LESS would reject it
    // everywhere, while GL_LEQUAL passes where nothing nearer was drawn.
    glDepthFunc(GL_LEQUAL);
    glBindVertexArray(vao_);
    // Vertices 0, 1 and 2 become (-1, -1), (3, -1) and (-1, 3), a triangle that contains the whole
    // screen.
    glDrawArrays(GL_TRIANGLES, 0, 3);
    // The next view's depth clear needs the mask on again.
    glDepthMask(GL_TRUE);
}

}  // namespace engine
