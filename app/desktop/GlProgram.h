// Small OpenGL helpers: a compiled and linked shader program, a vertex array over one buffer, and a
// texture from pixels.
#pragma once

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <string>

#include "app/desktop/Gl.h"

namespace desktop {

class GlProgram {
public:
    GlProgram() = default;
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;
    ~GlProgram();

    // Compiles and links; false with the compiler's message logged.
    bool Build(const char* name, const std::string& vertexSource, const std::string& fragmentSource);
    GLuint id() const { return id_; }
    GLint Uniform(const char* name) const { return glGetUniformLocation(id_, name); }

private:
    GLuint id_ = 0;
};

// One float attribute of an interleaved vertex: how many floats, from which byte of the vertex.
struct FloatAttribute {
    GLint components;
    size_t offset;
};

// Makes `vao` over a new buffer `vbo` (left bound) whose vertices of `stride` bytes hold `attributes`, at
// locations 0, 1, ... in their order.
void MakeVertexArray(GLuint& vao, GLuint& vbo, GLsizei stride,
                     std::initializer_list<FloatAttribute> attributes);

// A 2D texture of RGBA8 (channels 4) or R8 (channels 1) pixels, rows from the bottom, linear filtered and
// clamped.
GLuint MakeTexture(int width, int height, int channels, const uint8_t* pixels);

}  // namespace desktop
