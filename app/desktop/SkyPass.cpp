#include "app/desktop/SkyPass.h"

#include <algorithm>
#include <cmath>

#include "engine/render/ViewVolume.h"

namespace desktop {

namespace {

// The sky's direction through each corner of the screen; points of the far plane interpolate linearly
// across the screen, so the pixels need only normalise it.
const char* kSkyVertex = R"(#version 330 core
uniform mat4 uInverseViewProjection;
uniform vec3 uCamera;
out vec3 vDirection;
void main() {
    vec2 p = vec2(float((gl_VertexID & 1) * 4 - 1), float((gl_VertexID & 2) * 2 - 1));
    vec4 far = uInverseViewProjection * vec4(p, 1.0, 1.0);
    vDirection = far.xyz / far.w - uCamera;
    gl_Position = vec4(p, 1.0, 1.0);
}
)";

const char* kSkyFragment = R"(#version 330 core
in vec3 vDirection;
uniform vec3 uTop;
uniform vec3 uHorizon;
out vec4 outColor;
void main() {
    float t = clamp(normalize(vDirection).y * 2.0, 0.0, 1.0);
    outColor = vec4(mix(uHorizon, uTop, sqrt(t)), 1.0);
}
)";

}  // namespace

SkyPass::~SkyPass() {
    glDeleteVertexArrays(1, &emptyVao_);
}

bool SkyPass::Init() {
    if (!program_.Build("sky", kSkyVertex, kSkyFragment)) return false;
    glGenVertexArrays(1, &emptyVao_);
    return true;
}

void SkyPass::Draw(const engine::RenderFrame& frame, const engine::Matrix4x4& viewProjection,
                   engine::Vector3 eye) {
    drawCalls_ = 0;
    // At the far plane, so only the pixels nothing covers are shaded, and only above the horizon: below it
    // lies the ground, and what the meshes leave there shows the camera's background. A software renderer
    // would otherwise test every pixel of the screen against it.
    GLint viewport[4] = {0, 0, 0, 0};
    glGetIntegerv(GL_VIEWPORT, viewport);
    const float horizon = engine::ViewVolume(frame.view, frame.projection).HorizonHeight();
    const int skyBottom = std::clamp(
        static_cast<int>(std::floor((horizon + 1) * 0.5f * static_cast<float>(viewport[3]))), 0, viewport[3]);
    glEnable(GL_SCISSOR_TEST);
    glScissor(viewport[0], viewport[1] + skyBottom, viewport[2], viewport[3] - skyBottom);
    glDepthMask(GL_FALSE);
    glUseProgram(program_.id());
    glUniformMatrix4fv(program_.Uniform("uInverseViewProjection"), 1, GL_FALSE,
                       viewProjection.inverse().data);
    glUniform3f(program_.Uniform("uCamera"), eye.x, eye.y, eye.z);
    glUniform3f(program_.Uniform("uTop"), frame.skyTop.r, frame.skyTop.g, frame.skyTop.b);
    glUniform3f(program_.Uniform("uHorizon"), frame.skyHorizon.r, frame.skyHorizon.g, frame.skyHorizon.b);
    glBindVertexArray(emptyVao_);
    if (skyBottom < viewport[3]) {
        glDrawArrays(GL_TRIANGLES, 0, 3);
        ++drawCalls_;
    }
    glDisable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
}

}  // namespace desktop
