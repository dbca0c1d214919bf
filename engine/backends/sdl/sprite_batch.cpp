#include "engine/backends/sdl/sprite_batch.h"

#include <cmath>
#include <cstddef>
#include <string>

namespace engine {

namespace {

const char* kVertexShader = R"(#version 330 core
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform mat4 uMatrix;
out vec2 vUv;
out vec4 vColor;
out vec3 vWorld;
void main() {
    vUv = aUv;
    vColor = aColor;
    vWorld = aPos;
    gl_Position = uMatrix * vec4(aPos, 1.0);
}
)";

// Variants without fog and without the texture (draws with the white one), which a software
// rasteriser would otherwise work through for every pixel.
const char* kFragmentShader = R"(
in vec2 vUv;
in vec4 vColor;
in vec3 vWorld;
uniform sampler2D uTexture;
uniform vec2 uFog;  // start, end
uniform vec3 uFogColor;
uniform vec3 uEye;
out vec4 fragColor;
void main() {
#ifdef TEXTURED
    vec4 c = vColor * texture(uTexture, vUv);
#else
    vec4 c = vColor;
#endif
#ifdef FOG
    float f = clamp((uFog.y - distance(vWorld, uEye)) / max(uFog.y - uFog.x, 1e-4), 0.0, 1.0);
    c.rgb = mix(uFogColor, c.rgb, f);
#endif
    fragColor = c;
}
)";

std::string FragmentSource(bool fog, bool textured) {
    return std::string("#version 330 core\n") + (fog ? "#define FOG\n" : "") + (textured ? "#define TEXTURED\n" : "") +
           kFragmentShader;
}

}  // namespace

SpriteBatch::Variant::Variant(bool fog, bool textured) : program(kVertexShader, FragmentSource(fog, textured).c_str()) {
    matrixLoc = program.Uniform("uMatrix");
    fogLoc = program.Uniform("uFog");
    fogColorLoc = program.Uniform("uFogColor");
    eyeLoc = program.Uniform("uEye");
    textureLoc = program.Uniform("uTexture");
}

SpriteBatch::SpriteBatch(GLuint white)
    : white_(white), variants_{Pair{Variant(false, false), Variant(false, true)}, Pair{Variant(true, false), Variant(true, true)}} {
    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &vbo_);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    const GLsizei stride = sizeof(Vertex);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, x)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, u)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, r)));
    glBindVertexArray(0);
    vertices_.reserve(6 * 1024);
}

SpriteBatch::~SpriteBatch() {
    glDeleteBuffers(1, &vbo_);
    glDeleteVertexArrays(1, &vao_);
}

void SpriteBatch::Begin(const Matrix4x4& matrix, const FogParams& fog) {
    vertices_.clear();
    pair_ = &variants_[fog.enabled ? 1 : 0];
    for (const Variant& v : *pair_) {
        v.program.Use();
        glUniformMatrix4fv(v.matrixLoc, 1, GL_FALSE, matrix.m);
        glUniform2f(v.fogLoc, fog.start, fog.end);
        glUniform3f(v.fogColorLoc, fog.color.r, fog.color.g, fog.color.b);
        glUniform3f(v.eyeLoc, fog.eye.x, fog.eye.y, fog.eye.z);
        glUniform1i(v.textureLoc, 0);
    }
    texture_ = 0;
    vaoBound_ = false;  // other passes bind their own arrays in between
    blend_ = Blend::Alpha;
    clipped_ = false;
    glDisable(GL_SCISSOR_TEST);
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
}

void SpriteBatch::SetTexture(GLuint texture) {
    if (texture == texture_) return;
    Flush();
    texture_ = texture;
}

void SpriteBatch::SetBlend(Blend blend) {
    if (blend == blend_) return;
    Flush();
    blend_ = blend;
    if (blend == Blend::Additive) glBlendFunc(GL_SRC_ALPHA, GL_ONE);
    else glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
}

void SpriteBatch::SetScissor(bool clipped, Rect rect) {
    if (clipped == clipped_ && (!clipped || rect == scissor_)) return;
    Flush();
    clipped_ = clipped;
    scissor_ = rect;
    if (!clipped) {
        glDisable(GL_SCISSOR_TEST);
        return;
    }
    glEnable(GL_SCISSOR_TEST);
    const float x0 = std::round(rect.xMin()), y0 = std::round(rect.yMin());
    const float x1 = std::round(rect.xMax()), y1 = std::round(rect.yMax());
    glScissor(GLint(x0), GLint(y0), GLsizei(std::max(0.0f, x1 - x0)), GLsizei(std::max(0.0f, y1 - y0)));
}

void SpriteBatch::AddTriangle(const Vertex& a, const Vertex& b, const Vertex& c) {
    vertices_.push_back(a);
    vertices_.push_back(b);
    vertices_.push_back(c);
}

void SpriteBatch::AddQuad(const Vertex& a, const Vertex& b, const Vertex& c, const Vertex& d) {
    AddTriangle(a, b, c);
    AddTriangle(a, c, d);
}

void SpriteBatch::Flush() {
    if (vertices_.empty()) return;
    (*pair_)[texture_ != white_ ? 1 : 0].program.Use();
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, texture_);
    if (!vaoBound_) {
        glBindVertexArray(vao_);
        glBindBuffer(GL_ARRAY_BUFFER, vbo_);
        vaoBound_ = true;
    }
    const size_t bytes = vertices_.size() * sizeof(Vertex);
    if (bytes > gpuCapacity_) gpuCapacity_ = bytes * 2;
    // A fresh store each time, so the driver need not wait for the previous draw.
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(gpuCapacity_), nullptr, GL_STREAM_DRAW);
    glBufferSubData(GL_ARRAY_BUFFER, 0, GLsizeiptr(bytes), vertices_.data());
    glDrawArrays(GL_TRIANGLES, 0, GLsizei(vertices_.size()));
    vertices_.clear();
}

void SpriteBatch::End() {
    Flush();
    SetScissor(false, {});
    SetBlend(Blend::Alpha);
}

}  // namespace engine
