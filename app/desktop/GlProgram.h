// Small OpenGL helpers: a compiled and linked shader program, and a texture from pixels.
#pragma once

#include <epoxy/gl.h>

#include <cstdint>
#include <string>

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

// A 2D texture of RGBA8 (channels 4) or R8 (channels 1) pixels, rows from the bottom, linear filtered and
// clamped.
GLuint MakeTexture(int width, int height, int channels, const uint8_t* pixels);

}  // namespace desktop
