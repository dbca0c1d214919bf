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

// Textured, coloured triangles gathered and drawn in as few calls as the state allows: two
// textures and untextured triangles share a draw (a button's panel and its label), and a
// third texture, a change of blending or of scissor draws what was gathered first. Used for
// the UI and for the scene's particles, trails and 3D text. The buffers grow to the largest
// frame and are reused.
class SpriteBatch {
public:
    struct Vertex {
        float x, y, z;
        float u, v;
        float r, g, b, a;
        float slot = 0;  // 0 untextured, else the texture unit + 1; set as the triangle is added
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
    static constexpr int kSlots = 2;
    // Sampling no texture, one (unit 0) or two.
    enum Sampling { kUntextured, kOneTexture, kTwoTextures, kSamplings };
    struct Variant {
        Variant(bool fog, Sampling sampling);
        GlProgram program;
        GLint matrixLoc, fogLoc, fogColorLoc, eyeLoc;
        // The values its uniforms hold, so that a Begin sends only what changed.
        Matrix4x4 matrix;
        FogParams fog;
        bool set = false;
    };
    using Samplings = std::array<Variant, kSamplings>;

    void SetUniforms(Variant& v);

    GLuint white_;
    std::array<Samplings, 2> variants_;  // without, with fog
    Samplings* samplings_ = &variants_[0];
    Matrix4x4 matrix_;
    FogParams fog_;
    GLuint vao_ = 0, vbo_ = 0;
    size_t gpuCapacity_ = 0;
    std::vector<Vertex> vertices_;
    GLuint textures_[kSlots] = {0, 0};  // the gathered triangles' textures, 0 for a free unit
    GLuint bound_[kSlots] = {0, 0};     // what the units hold since Begin
    float slot_ = 0;                    // of the triangles added next
    unsigned used_ = 0;                 // the slots of the gathered triangles, a bit each
    bool vaoBound_ = false;
    Blend blend_ = Blend::Alpha;
    bool clipped_ = false;
    Rect scissor_;
};

}  // namespace engine
