// OpenGL for the renderer: 3.3 core through libepoxy on the desktop, WebGL 2 (OpenGL ES 3.0) in the
// browser. kShaderHeader is what each shader source starts with there: its GLSL version, and the default
// precisions that GLSL ES asks for.
#pragma once

#ifdef __EMSCRIPTEN__
#include <GLES3/gl3.h>
#else
#include <epoxy/gl.h>
#endif

namespace desktop {

#ifdef __EMSCRIPTEN__
inline constexpr const char* kShaderHeader =
    "#version 300 es\nprecision highp float;\nprecision highp int;\nprecision highp sampler2D;\n";
#else
inline constexpr const char* kShaderHeader = "#version 330 core\n";
#endif

}  // namespace desktop
