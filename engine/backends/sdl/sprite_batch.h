#pragma once
#include <array>
#include <memory>
#include <vector>

#include "engine/backends/sdl/gl.h"
#include "engine/backends/sdl/gl_program.h"
#include "engine/math/color.h"
#include "engine/math/matrix.h"
#include "engine/math/rect.h"

namespace engine {

// Linear fog as the shaders apply it; off when `enabled` is false.
struct FogParams {
    bool enabled = false;
    Color color;
    float start = 0, end = 1;
    Vector3 eye;
};

// Textured, coloured triangles gathered and drawn in as few calls as the state allows: a
// change of texture, blending or scissor draws what was gathered first. Used for the UI and
// for the scene's particles, trails and 3D text. The buffers grow to the largest frame and
// are reused.
class SpriteBatch {
public:
    struct Vertex {
        float x, y, z;
        float u, v;
        float r, g, b, a;
    };
    enum class Blend { Alpha, Additive };

    // `white` is the texture of untextured draws, which then skip sampling it.
    explicit SpriteBatch(GLuint white);
    ~SpriteBatch();
    SpriteBatch(const SpriteBatch&) = delete;
    SpriteBatch& operator=(const SpriteBatch&) = delete;

    void Begin(const Matrix4x4& matrix, const FogParams& fog);
    void SetTexture(GLuint texture);
    void SetBlend(Blend blend);
    // Draws only inside `rect` (window pixels) while `clipped`.
    void SetScissor(bool clipped, Rect rect);
    void AddTriangle(const Vertex& a, const Vertex& b, const Vertex& c);
    // Corners in order round the quad.
    void AddQuad(const Vertex& a, const Vertex& b, const Vertex& c, const Vertex& d);
    void Flush();
    // Draws what is left and turns the scissor off.
    void End();

    static Vertex MakeVertex(Vector3 p, Vector2 uv, Color c) { return {p.x, p.y, p.z, uv.x, uv.y, c.r, c.g, c.b, c.a}; }

private:
    struct Variant {
        Variant(bool fog, bool textured);
        GlProgram program;
        GLint matrixLoc, fogLoc, fogColorLoc, eyeLoc, textureLoc;
    };
    using Pair = std::array<Variant, 2>;  // without, with the texture

    GLuint white_;
    std::array<Pair, 2> variants_;  // without, with fog
    const Pair* pair_ = &variants_[0];
    GLuint vao_ = 0, vbo_ = 0;
    size_t gpuCapacity_ = 0;
    std::vector<Vertex> vertices_;
    GLuint texture_ = 0;
    bool vaoBound_ = false;
    Blend blend_ = Blend::Alpha;
    bool clipped_ = false;
    Rect scissor_;
};

}  // namespace engine
