// Shader compilation and textures.
#include "app/desktop/GlProgram.h"

#include "engine/core/Log.h"

namespace desktop {

namespace {

// The sources leave out their #version line: the header of this build's GL goes first.
GLuint Compile(const char* name, GLenum kind, const std::string& source) {
    const GLuint shader = glCreateShader(kind);
    // The header has to come first, since GLSL allows nothing but comments and blanks before
    // #version. GL joins both strings into one source, so a caller may put #define lines at the
    // head of its own text.
    const char* texts[] = {kShaderHeader, source.c_str()};
    glShaderSource(shader, 2, texts, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[2048];
        glGetShaderInfoLog(shader, sizeof log, nullptr, log);
        engine::Log::Error(std::string("Renderer: shader '") + name + "' does not compile: " + log);
        glDeleteShader(shader);
        // Zero is never the name of a shader, so Build can test for it.
        return 0;
    }
    return shader;
}

}  // namespace

GlProgram::~GlProgram() {
    // An object that was never built makes no GL call here; one that was needs its context still
    // current.
    if (id_) glDeleteProgram(id_);
}

bool GlProgram::Build(const char* name, const std::string& vertexSource, const std::string& fragmentSource) {
    // Both stages compile before the test, so one run logs the errors of both.
    const GLuint vs = Compile(name, GL_VERTEX_SHADER, vertexSource);
    const GLuint fs = Compile(name, GL_FRAGMENT_SHADER, fragmentSource);
    if (!vs || !fs) return false;
    id_ = glCreateProgram();
    glAttachShader(id_, vs);
    glAttachShader(id_, fs);
    glLinkProgram(id_);
    // An attached shader is only marked for deletion here; GL frees it together with the program.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(id_, GL_LINK_STATUS, &ok);
    if (!ok) {
        char log[2048];
        glGetProgramInfoLog(id_, sizeof log, nullptr, log);
        engine::Log::Error(std::string("Renderer: shader '") + name + "' does not link: " + log);
        // The failed program stays in id_, and the destructor deletes it.
        return false;
    }
    return true;
}

void MakeVertexArray(GLuint& vao, GLuint& vbo, GLsizei stride,
                     std::initializer_list<FloatAttribute> attributes) {
    glGenVertexArrays(1, &vao);
    glBindVertexArray(vao);
    glGenBuffers(1, &vbo);
    glBindBuffer(GL_ARRAY_BUFFER, vbo);
    GLuint location = 0;
    for (const FloatAttribute& a : attributes) {
        glEnableVertexAttribArray(location);
        // This records the buffer bound at the moment of the call, so `vbo` must be bound before
        // the loop.
        glVertexAttribPointer(location, a.components, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<void*>(a.offset));
        ++location;
    }
    glBindVertexArray(0);
}

GLuint MakeTexture(int width, int height, int channels, const uint8_t* pixels) {
    GLuint tex = 0;
    glGenTextures(1, &tex);
    glBindTexture(GL_TEXTURE_2D, tex);
    // Rows are tightly packed. Under GL's default alignment of 4, a one-channel row 5 pixels wide
    // would be read as 8 bytes and the image would shear.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    const GLint format = channels == 1 ? GL_R8 : GL_RGBA8;
    glTexImage2D(GL_TEXTURE_2D, 0, format, width, height, 0, channels == 1 ? GL_RED : GL_RGBA,
                 GL_UNSIGNED_BYTE, pixels);
    // GL's default minifying filter reads mipmaps; with level 0 alone the texture would be
    // incomplete and sample as black.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    return tex;
}

}  // namespace desktop
