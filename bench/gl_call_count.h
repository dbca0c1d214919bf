#pragma once
// Counts of the OpenGL calls the desktop backend makes, for the drawn-frame benchmarks. The
// benchmark binary puts its own counting entry points in front of the driver's.
#include <cstdint>

struct GlCallCount {
    uint64_t draws = 0;              // glDrawElements, glDrawElementsInstanced, glDrawArrays
    uint64_t triangles = 0;          // drawn by those calls
    uint64_t vertexArrayBinds = 0;   // glBindVertexArray, an unbind included
    uint64_t programBinds = 0;       // glUseProgram
    uint64_t textureBinds = 0;       // glBindTexture
    uint64_t uniformCalls = 0;       // glUniform*
    uint64_t uploads = 0;            // glBufferData, glBufferSubData, glTexImage2D, glTexSubImage2D
};

// Counts since the start of the process.
const GlCallCount& GlCalls();
