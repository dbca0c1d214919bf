#pragma once
#include "engine/backends/sdl/gl.h"

namespace engine {

// A linked vertex + fragment shader pair. Build failures go to stderr once and leave the
// program invalid (id 0), which draws nothing.
class GlProgram {
public:
    GlProgram(const char* vertexSource, const char* fragmentSource);
    ~GlProgram();
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;

    GLuint id() const { return id_; }
    GLint Uniform(const char* name) const { return glGetUniformLocation(id_, name); }
    void Use() const { glUseProgram(id_); }

private:
    GLuint id_ = 0;
};

}  // namespace engine
