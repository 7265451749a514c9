#include "app/desktop/SkyPass.h"

#include <algorithm>
#include <cmath>

#include "engine/render/ViewVolume.h"

namespace desktop {

namespace {

// The sky's direction through each corner of the screen; points of the far plane interpolate linearly
// across the screen, so the pixels need only normalise it.
const char* kSkyVertex = R"(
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

// The patterns are made from the view direction alone, so they stay put as the camera runs along the
// track: clouds as value noise on a plane high above (thinning towards the horizon), stars as one
// random point in some of the cells of a grid over the dome.
const char* kSkyFragment = R"(
in vec3 vDirection;
uniform vec3 uTop;
uniform vec3 uHorizon;
uniform int uPattern;  // 0 none, 1 clouds, 2 stars
uniform vec3 uPatternColor;
out vec4 outColor;
float hash(vec2 p) {
    return fract(sin(dot(p, vec2(127.1, 311.7))) * 43758.5453);
}
float noise(vec2 p) {
    vec2 i = floor(p), f = fract(p);
    vec2 u = f * f * (3.0 - 2.0 * f);
    return mix(mix(hash(i), hash(i + vec2(1, 0)), u.x), mix(hash(i + vec2(0, 1)), hash(i + vec2(1, 1)), u.x),
               u.y);
}
void main() {
    vec3 d = normalize(vDirection);
    float t = clamp(d.y * 2.0, 0.0, 1.0);
    vec3 sky = mix(uHorizon, uTop, sqrt(t));
    if (uPattern == 1) {
        vec2 p = d.xz / max(d.y, 0.08) * 1.6;
        float n = 0.55 * noise(p) + 0.3 * noise(p * 2.1 + 3.7) + 0.15 * noise(p * 4.3 + 9.1);
        float cover = smoothstep(0.5, 0.72, n) * smoothstep(0.02, 0.25, d.y);
        sky = mix(sky, uPatternColor, 0.85 * cover);
    } else if (uPattern == 2) {
        vec2 grid = vec2(atan(d.x, d.z), asin(d.y)) * 40.0;
        vec2 cell = floor(grid);
        vec2 star = vec2(hash(cell + 17.0), hash(cell + 41.0));
        float glow = step(0.88, hash(cell)) * smoothstep(0.22, 0.0, length(fract(grid) - star));
        sky = mix(sky, uPatternColor, glow * smoothstep(0.05, 0.3, d.y));
    }
    outColor = vec4(sky, 1.0);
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
    glUniform1i(program_.Uniform("uPattern"), static_cast<GLint>(frame.skyPattern));
    const engine::Color pattern = frame.skyPatternColor;
    glUniform3f(program_.Uniform("uPatternColor"), pattern.r, pattern.g, pattern.b);
    glBindVertexArray(emptyVao_);
    if (skyBottom < viewport[3]) {
        glDrawArrays(GL_TRIANGLES, 0, 3);
        ++drawCalls_;
    }
    glDisable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
}

}  // namespace desktop
