#include "engine/backends/sdl/sky_renderer.h"

#include "engine/math/mathf.h"
#include "engine/render/material.h"

namespace engine {

namespace {

const char* kVertexShader = R"(#version 330 core
out vec2 vNdc;
void main() {
    // One triangle covering the screen, at the far plane.
    vec2 p = vec2(float((gl_VertexID & 1) << 2) - 1.0, float((gl_VertexID & 2) << 1) - 1.0);
    vNdc = p;
    gl_Position = vec4(p, 1.0, 1.0);
}
)";

const char* kFragmentShader = R"(#version 330 core
in vec2 vNdc;
uniform mat4 uInverseViewProjection;
uniform vec3 uEye;
uniform vec3 uTint;  // tint x exposure, neutral at 0.5
uniform float uRotation;  // radians
out vec4 fragColor;
void main() {
    vec4 far = uInverseViewProjection * vec4(vNdc, 1.0, 1.0);
    vec3 dir = normalize(far.xyz / far.w - uEye);
    float azimuth = atan(dir.x, dir.z) - uRotation;
    vec3 horizon = uTint * 2.0 * (0.88 + 0.1 * cos(azimuth));
    vec3 zenith = uTint * 2.0 * vec3(0.45, 0.62, 0.95);
    vec3 ground = horizon * 0.42;
    vec3 sky = mix(horizon, zenith, smoothstep(0.0, 0.55, dir.y));
    fragColor = vec4(mix(ground, sky, smoothstep(-0.04, 0.0, dir.y)), 1.0);
}
)";

}  // namespace

SkyRenderer::SkyRenderer() : program_(kVertexShader, kFragmentShader) {
    inverseLoc_ = program_.Uniform("uInverseViewProjection");
    eyeLoc_ = program_.Uniform("uEye");
    tintLoc_ = program_.Uniform("uTint");
    rotationLoc_ = program_.Uniform("uRotation");
    glGenVertexArrays(1, &vao_);
}

SkyRenderer::~SkyRenderer() { glDeleteVertexArrays(1, &vao_); }

void SkyRenderer::Draw(const Matrix4x4& inverseViewProjection, Vector3 eye, const Material* skybox) {
    static const int tintId = Material::PropertyToID("_Tint");
    static const int exposureId = Material::PropertyToID("_Exposure");
    static const int rotationId = Material::PropertyToID("_Rotation");
    Color tint{0.5f, 0.5f, 0.5f, 1};
    float exposure = 1, rotation = 0;
    if (skybox) {
        if (skybox->HasProperty(tintId)) tint = skybox->GetColor(tintId);
        if (skybox->HasProperty(exposureId)) exposure = skybox->GetFloat(exposureId);
        rotation = skybox->GetFloat(rotationId);
    }
    program_.Use();
    glUniformMatrix4fv(inverseLoc_, 1, GL_FALSE, inverseViewProjection.m);
    glUniform3f(eyeLoc_, eye.x, eye.y, eye.z);
    glUniform3f(tintLoc_, tint.r * exposure, tint.g * exposure, tint.b * exposure);
    glUniform1f(rotationLoc_, rotation * Mathf::Deg2Rad);
    glDepthMask(GL_FALSE);
    glDepthFunc(GL_LEQUAL);
    glBindVertexArray(vao_);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glBindVertexArray(0);
    glDepthMask(GL_TRUE);
}

}  // namespace engine
