/*
 * Gathers triangles on the CPU and sends them to GL in one draw for each stretch of compatible
 * state. Begin resets the state, the setters choose what the triangles added next will use, and
 * Flush picks the simplest shader variant that covers the slots used, updates uniforms and
 * bindings, uploads the vertices and draws. A setter flushes first when its change would alter how
 * the gathered triangles draw. The cached GL state counts from Begin, so a batch starts there and
 * finishes with End.
 */
#include "engine/backends/sdl/sprite_batch.h"

#include <cmath>
#include <cstddef>
#include <cstring>
#include <string>

namespace engine {

namespace {

// The position is passed on unchanged as vWorld, so with fog the vertices must be in the same
// space as uEye. The slot is flat because it selects a texture and must not be interpolated.
const char* kVertexShader = R"(#version 330 core
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
layout(location = 3) in float aSlot;
uniform mat4 uMatrix;
out vec2 vUv;
out vec4 vColor;
out vec3 vWorld;
flat out int vSlot;
void main() {
    vUv = aUv;
    vColor = aColor;
    vSlot = int(aSlot);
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
flat in int vSlot;
uniform sampler2D uTexture;
uniform sampler2D uTexture2;
uniform vec2 uFog;  // start, end
uniform vec3 uFogColor;
uniform vec3 uEye;
out vec4 fragColor;
void main() {
#if defined(TWO_TEXTURES)
    vec4 c = vSlot == 0 ? vColor : vColor * (vSlot == 1 ? texture(uTexture, vUv) : texture(uTexture2, vUv));
#elif defined(TEXTURED)
    vec4 c = vSlot == 0 ? vColor : vColor * texture(uTexture, vUv);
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

// GLSL wants #version ahead of other code, so the shared body carries none and the defines go in
// between. Two textures define both TEXTURED and TWO_TEXTURES, which is why the body tests
// TWO_TEXTURES first.
std::string FragmentSource(bool fog, bool textured, bool twoTextures) {
    return std::string("#version 330 core\n") + (fog ? "#define FOG\n" : "") + (textured ? "#define TEXTURED\n" : "") +
           (twoTextures ? "#define TWO_TEXTURES\n" : "") + kFragmentShader;
}

}  // namespace

SpriteBatch::Variant::Variant(bool fog, Sampling sampling)
    : program(kVertexShader, FragmentSource(fog, sampling != kUntextured, sampling == kTwoTextures).c_str()) {
    matrixLoc = program.Uniform("uMatrix");
    fogLoc = program.Uniform("uFog");
    fogColorLoc = program.Uniform("uFogColor");
    eyeLoc = program.Uniform("uEye");
    // glUniform writes to the program in use, so Use comes first. The sampler units stay the same
    // afterwards and are set just once.
    program.Use();
    glUniform1i(program.Uniform("uTexture"), 0);
    glUniform1i(program.Uniform("uTexture2"), 1);
}

// Builds the six programs up front, which needs a current GL context. The order of the
// initialisers is an index: fog first, then the values of Sampling, as Begin and Flush look them
// up.
SpriteBatch::SpriteBatch(GLuint white)
    : white_(white),
      variants_{Samplings{Variant(false, kUntextured), Variant(false, kOneTexture), Variant(false, kTwoTextures)},
                Samplings{Variant(true, kUntextured), Variant(true, kOneTexture), Variant(true, kTwoTextures)}} {
    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &vbo_);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    // Ten floats, 40 bytes, with the parts at 0, 12, 20 and 36. Each pointer call records the
    // buffer bound at that moment in the vertex array, so vbo_ must be bound before them.
    const GLsizei stride = sizeof(Vertex);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, x)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, u)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, r)));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 1, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, slot)));
    vertices_.reserve(6 * 1024);
}

SpriteBatch::~SpriteBatch() {
    glDeleteBuffers(1, &vbo_);
    glDeleteVertexArrays(1, &vao_);
}

void SpriteBatch::Begin(const Matrix4x4& matrix, const FogParams& fog) {
    // Triangles not flushed by now are dropped.
    vertices_.clear();
    samplings_ = &variants_[fog.enabled ? 1 : 0];
    matrix_ = matrix;
    fog_ = fog;
    textures_[0] = textures_[1] = 0;
    used_ = 0;
    // Other passes bind their own arrays and textures in between.
    bound_[0] = bound_[1] = 0;
    vaoBound_ = false;
    slot_ = 0;
    blend_ = Blend::Alpha;
    clipped_ = false;
    // Set directly, because the setters would skip the calls when the cached values match, even if
    // another pass had changed GL's own state.
    glDisable(GL_SCISSOR_TEST);
    glEnable(GL_BLEND);
    // Alpha has its own factors so that coverage builds up: 0.5 over 0.5 gives 0.5 + 0.5 * 0.5 =
    // 0.75, where the colour factors would give 0.5.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
}

// Uniforms belong to a program, so each variant remembers its own values. `v` must be the program
// in use.
void SpriteBatch::SetUniforms(Variant& v) {
    const bool sameFog = v.fog.start == fog_.start && v.fog.end == fog_.end && v.fog.color == fog_.color && v.fog.eye == fog_.eye;
    if (v.set && sameFog && std::memcmp(v.matrix.m, matrix_.m, sizeof(matrix_.m)) == 0) return;
    glUniformMatrix4fv(v.matrixLoc, 1, GL_FALSE, matrix_.m);
    glUniform2f(v.fogLoc, fog_.start, fog_.end);
    glUniform3f(v.fogColorLoc, fog_.color.r, fog_.color.g, fog_.color.b);
    glUniform3f(v.eyeLoc, fog_.eye.x, fog_.eye.y, fog_.eye.z);
    v.matrix = matrix_;
    v.fog = fog_;
    v.set = true;
}

void SpriteBatch::SetTexture(GLuint texture) {
    // Both units keep their textures, so going back to one of them costs no draw.
    if (texture == white_) {
        slot_ = 0;
        return;
    }
    for (int unit = 0; unit < kSlots; ++unit) {
        if (textures_[unit] == texture) {
            slot_ = float(unit + 1);
            return;
        }
    }
    // A free unit, else the one the last triangles did not use, after drawing what was gathered.
    int unit = textures_[0] == 0 ? 0 : textures_[1] == 0 ? 1 : -1;
    // Gathered vertices name a unit, not a texture, so they must draw before the unit changes
    // hands. With slot_ at 1, unit 1 is replaced and the texture in unit 0 stays usable.
    if (unit < 0) {
        Flush();
        unit = slot_ == 1 ? 1 : 0;
    }
    textures_[unit] = texture;
    slot_ = float(unit + 1);
}

void SpriteBatch::SetBlend(Blend blend) {
    if (blend == blend_) return;
    Flush();
    blend_ = blend;
    if (blend == Blend::Additive) glBlendFunc(GL_SRC_ALPHA, GL_ONE);
    else glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
}

void SpriteBatch::SetScissor(bool clipped, Rect rect) {
    // While unclipped the rectangle has no effect, so a different one does not split the batch.
    if (clipped == clipped_ && (!clipped || rect == scissor_)) return;
    Flush();
    clipped_ = clipped;
    scissor_ = rect;
    if (!clipped) {
        glDisable(GL_SCISSOR_TEST);
        return;
    }
    glEnable(GL_SCISSOR_TEST);
    // Edges are rounded rather than the size, so rectangles that touch still touch: x 10.4 with
    // width 5.2 covers 10 to 16. A negative size would be a GL error, hence the clamp to an empty
    // area.
    const float x0 = std::round(rect.xMin()), y0 = std::round(rect.yMin());
    const float x1 = std::round(rect.xMax()), y1 = std::round(rect.yMax());
    glScissor(GLint(x0), GLint(y0), GLsizei(std::max(0.0f, x1 - x0)), GLsizei(std::max(0.0f, y1 - y0)));
}

// Overwrites the slot the caller's vertices held, so SetTexture has to come before the triangles
// meant for it.
void SpriteBatch::AddTriangle(const Vertex& a, const Vertex& b, const Vertex& c) {
    for (const Vertex* v : {&a, &b, &c}) {
        vertices_.push_back(*v);
        vertices_.back().slot = slot_;
    }
    used_ |= 1u << int(slot_);
}

void SpriteBatch::AddQuad(const Vertex& a, const Vertex& b, const Vertex& c, const Vertex& d) {
    AddTriangle(a, b, c);
    AddTriangle(a, c, d);
}

void SpriteBatch::Flush() {
    if (vertices_.empty()) return;
    // Bit 0: untextured triangles, bit n: triangles of unit n - 1.
    const Sampling sampling = (used_ & 4) ? kTwoTextures : (used_ & 2) ? kOneTexture : kUntextured;
    // Bit 2 decides alone, so triangles that use only unit 1 also take the two-texture variant.
    Variant& v = (*samplings_)[sampling];
    v.program.Use();
    SetUniforms(v);
    // Unit 1 first, so unit 0 stays the active one for the other passes.
    for (int unit = kSlots - 1; unit >= 0; --unit) {
        // 2u << unit is the unit's slot bit: 2 for unit 0, 4 for unit 1.
        if (!(used_ & (2u << unit)) || bound_[unit] == textures_[unit]) continue;
        glActiveTexture(GLenum(GL_TEXTURE0 + unit));
        glBindTexture(GL_TEXTURE_2D, textures_[unit]);
        bound_[unit] = textures_[unit];
    }
    glActiveTexture(GL_TEXTURE0);
    if (!vaoBound_) {
        // The array buffer binding is not part of the vertex array's state, so the upload below
        // needs both.
        glBindVertexArray(vao_);
        glBindBuffer(GL_ARRAY_BUFFER, vbo_);
        vaoBound_ = true;
    }
    const size_t bytes = vertices_.size() * sizeof(Vertex);
    // 600 vertices take 24000 bytes, so the store grows to 48000 and later draws up to that size
    // keep it.
    if (bytes > gpuCapacity_) gpuCapacity_ = bytes * 2;
    // A fresh store each time, so the driver need not wait for the previous draw.
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(gpuCapacity_), nullptr, GL_STREAM_DRAW);
    glBufferSubData(GL_ARRAY_BUFFER, 0, GLsizeiptr(bytes), vertices_.data());
    glDrawArrays(GL_TRIANGLES, 0, GLsizei(vertices_.size()));
    vertices_.clear();
    used_ = 0;
}

void SpriteBatch::End() {
    // The rest must draw before scissor and blending change; the flushes inside the two setters
    // then find nothing.
    Flush();
    SetScissor(false, {});
    SetBlend(Blend::Alpha);
}

}  // namespace engine
