// The driver's entry points are looked up behind ours (RTLD_NEXT), so the backend, linked into
// this binary, calls these first.
#if OVERLANE_HAS_SDL
#include "gl_call_count.h"

#include <dlfcn.h>

#include "engine/backends/sdl/gl.h"

namespace {

// Starts at zero and only grows, so the calls made in a stretch of work are the difference between
// two readings.
GlCallCount counts;

// Looks a function up by name and casts the result to F, which must match its real signature.
// RTLD_NEXT skips the object that holds this code; a plain lookup could find our own function of
// that name, which would then call itself without end.
template <class F>
F Next(const char* name) {
    return reinterpret_cast<F>(dlsym(RTLD_NEXT, name));
}

// Three indices or vertices make one triangle, so a count of 36 gives 12. Other modes, such as
// lines and strips, add 0 here, though their calls still count as draws.
uint64_t Triangles(GLenum mode, GLsizei count) { return mode == GL_TRIANGLES ? uint64_t(count) / 3 : 0; }

}  // namespace

// Refers to the live counters, which go on changing: a caller that wants a "before" value has to
// copy the struct.
const GlCallCount& GlCalls() { return counts; }

// Forwards a call to the driver's own entry point after counting it in `field`.
#define OVERLANE_COUNTED(name, field, params, args)                  \
    extern "C" void name params {                                   \
        static const auto next = Next<void(*) params>(#name);       \
        ++counts.field;                                             \
        next args;                                                  \
    }

// The draw calls are written out by hand because they add to two counters, while the macro adds
// one to a single field. The static pointer is looked up on the first call and kept, so later
// calls do no symbol search.
extern "C" void glDrawElements(GLenum mode, GLsizei count, GLenum type, const void* indices) {
    static const auto next = Next<void (*)(GLenum, GLsizei, GLenum, const void*)>("glDrawElements");
    ++counts.draws;
    counts.triangles += Triangles(mode, count);
    next(mode, count, type, indices);
}

extern "C" void glDrawArrays(GLenum mode, GLint first, GLsizei count) {
    static const auto next = Next<void (*)(GLenum, GLint, GLsizei)>("glDrawArrays");
    ++counts.draws;
    // The count is of vertices here, not indices; first only moves the start and has no effect on
    // the total.
    counts.triangles += Triangles(mode, count);
    next(mode, first, count);
}

extern "C" void glDrawElementsInstanced(GLenum mode, GLsizei count, GLenum type, const void* indices,
                                        GLsizei instances) {
    static const auto next = Next<void (*)(GLenum, GLsizei, GLenum, const void*, GLsizei)>("glDrawElementsInstanced");
    ++counts.draws;
    // The count covers one instance: 36 indices drawn 10 times are one draw and 120 triangles.
    counts.triangles += Triangles(mode, count) * uint64_t(instances);
    next(mode, count, type, indices, instances);
}

// The params carry the full signature, since they also form the pointer type, and args repeat the
// bare names for the forwarded call. The macro returns nothing, so it suits only void functions. A
// call adds one whatever its size: glUniform4fv with 8 vectors is a single uniform call.
OVERLANE_COUNTED(glBindVertexArray, vertexArrayBinds, (GLuint array), (array))
OVERLANE_COUNTED(glUseProgram, programBinds, (GLuint program), (program))
OVERLANE_COUNTED(glBindTexture, textureBinds, (GLenum target, GLuint texture), (target, texture))
OVERLANE_COUNTED(glUniform1i, uniformCalls, (GLint location, GLint v0), (location, v0))
OVERLANE_COUNTED(glUniform1f, uniformCalls, (GLint location, GLfloat v0), (location, v0))
OVERLANE_COUNTED(glUniform2f, uniformCalls, (GLint location, GLfloat v0, GLfloat v1), (location, v0, v1))
OVERLANE_COUNTED(glUniform3f, uniformCalls, (GLint location, GLfloat v0, GLfloat v1, GLfloat v2), (location, v0, v1, v2))
OVERLANE_COUNTED(glUniform4f, uniformCalls, (GLint location, GLfloat v0, GLfloat v1, GLfloat v2, GLfloat v3),
                 (location, v0, v1, v2, v3))
OVERLANE_COUNTED(glUniform1fv, uniformCalls, (GLint location, GLsizei count, const GLfloat* value), (location, count, value))
OVERLANE_COUNTED(glUniform3fv, uniformCalls, (GLint location, GLsizei count, const GLfloat* value), (location, count, value))
OVERLANE_COUNTED(glUniform4fv, uniformCalls, (GLint location, GLsizei count, const GLfloat* value), (location, count, value))
OVERLANE_COUNTED(glUniformMatrix3fv, uniformCalls, (GLint location, GLsizei count, GLboolean transpose, const GLfloat* value),
                 (location, count, transpose, value))
OVERLANE_COUNTED(glUniformMatrix4fv, uniformCalls, (GLint location, GLsizei count, GLboolean transpose, const GLfloat* value),
                 (location, count, transpose, value))
OVERLANE_COUNTED(glBufferData, uploads, (GLenum target, GLsizeiptr size, const void* data, GLenum usage),
                 (target, size, data, usage))
OVERLANE_COUNTED(glBufferSubData, uploads, (GLenum target, GLintptr offset, GLsizeiptr size, const void* data),
                 (target, offset, size, data))
OVERLANE_COUNTED(glTexImage2D, uploads,
                 (GLenum target, GLint level, GLint internalformat, GLsizei width, GLsizei height, GLint border,
                  GLenum format, GLenum type, const void* pixels),
                 (target, level, internalformat, width, height, border, format, type, pixels))
OVERLANE_COUNTED(glTexSubImage2D, uploads,
                 (GLenum target, GLint level, GLint xoffset, GLint yoffset, GLsizei width, GLsizei height,
                  GLenum format, GLenum type, const void* pixels),
                 (target, level, xoffset, yoffset, width, height, format, type, pixels))

#endif
