/*
 * Compiles the two sources, links them and keeps the program's id, which stays 0 if any step
 * fails. The shader objects live only as long as the constructor needs them, while the program is
 * deleted with its owner.
 */
#include "engine/backends/sdl/gl_program.h"

#include <cstdio>

namespace engine {

namespace {

GLuint Compile(GLenum type, const char* source) {
    GLuint shader = glCreateShader(type);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[1024];
        glGetShaderInfoLog(shader, sizeof log, nullptr, log);
        std::fprintf(stderr, "overlane: shader does not compile: %s\n", log);
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

}  // namespace

GlProgram::GlProgram(const char* vertexSource, const char* fragmentSource) {
    GLuint vs = Compile(GL_VERTEX_SHADER, vertexSource);
    GLuint fs = Compile(GL_FRAGMENT_SHADER, fragmentSource);
    // Both stages have been compiled by now, so errors in both are reported in one run.
    if (vs && fs) {
        id_ = glCreateProgram();
        glAttachShader(id_, vs);
        glAttachShader(id_, fs);
        glLinkProgram(id_);
        GLint ok = 0;
        glGetProgramiv(id_, GL_LINK_STATUS, &ok);
        if (!ok) {
            char log[1024];
            glGetProgramInfoLog(id_, sizeof log, nullptr, log);
            std::fprintf(stderr, "overlane: shader does not link: %s\n", log);
            glDeleteProgram(id_);
            id_ = 0;
        }
    }
    // GL keeps a deleted shader alive while it is attached to a program, so a linked program is
    // not harmed.
    if (vs) glDeleteShader(vs);
    if (fs) glDeleteShader(fs);
}

GlProgram::~GlProgram() {
    if (id_) glDeleteProgram(id_);
}

}  // namespace engine
