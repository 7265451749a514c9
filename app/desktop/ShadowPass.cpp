/*
 * Draws each shadow as a four-vertex strip whose corners the vertex shader derives from
 * gl_VertexID, so the buffer holds per-shadow data only. Init records the attribute layout in the
 * vertex array and must succeed before Draw, which uploads the frame's whole list and issues one
 * instanced call.
 */
#include "app/desktop/ShadowPass.h"

#include <cstddef>

namespace desktop {

namespace {

// Vertex ids 0 to 3 give the corners (-1, -1), (1, -1), (-1, 1) and (1, 1). The 0.02 lifts the
// square off the ground so the two don't fight in the depth test.
const char* kShadowVertex = R"(
layout(location = 0) in vec4 iCentre;  // xyz, radius
layout(location = 1) in float iOpacity;
uniform mat4 uViewProjection;
out vec2 vCorner;
out float vOpacity;
void main() {
    vec2 corner = vec2(float((gl_VertexID & 1) * 2 - 1), float((gl_VertexID & 2) - 1));
    vCorner = corner;
    vOpacity = iOpacity;
    vec3 p = iCentre.xyz + vec3(corner.x * iCentre.w, 0.02, corner.y * iCentre.w);
    gl_Position = uViewProjection * vec4(p, 1.0);
}
)";

// Full opacity up to 0.35 of the radius, then a fade to 0 at the rim, which also hides the
// square's corners. At r = 0.675 half is left.
const char* kShadowFragment = R"(
in vec2 vCorner;
in float vOpacity;
out vec4 outColor;
void main() {
    float r = length(vCorner);
    float a = vOpacity * (1.0 - smoothstep(0.35, 1.0, r));
    outColor = vec4(0.0, 0.0, 0.05, a);
}
)";

}  // namespace

ShadowPass::~ShadowPass() {
    glDeleteBuffers(1, &buffer_);
    glDeleteVertexArrays(1, &vao_);
}

bool ShadowPass::Init() {
    if (!program_.Build("shadow", kShadowVertex, kShadowFragment)) return false;
    glGenVertexArrays(1, &vao_);
    glBindVertexArray(vao_);
    glGenBuffers(1, &buffer_);
    glBindBuffer(GL_ARRAY_BUFFER, buffer_);
    const auto stride = static_cast<GLsizei>(sizeof(engine::ShadowBlob));
    glEnableVertexAttribArray(0);
    // Reads four floats starting at position, so the radius must directly follow it in ShadowBlob.
    glVertexAttribPointer(0, 4, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(engine::ShadowBlob, position)));
    // Advances once per instance; otherwise each corner would read another shadow's data.
    glVertexAttribDivisor(0, 1);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 1, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(engine::ShadowBlob, opacity)));
    glVertexAttribDivisor(1, 1);
    glBindVertexArray(0);
    return true;
}

void ShadowPass::Draw(const engine::RenderFrame& frame, const engine::Matrix4x4& viewProjection) {
    drawCalls_ = 0;
    if (frame.shadows.empty()) return;
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    // Shadows are tested against depth but leave none, so overlapping ones blend and later passes
    // are not hidden by them.
    glDepthMask(GL_FALSE);
    glUseProgram(program_.id());
    glUniformMatrix4fv(program_.Uniform("uViewProjection"), 1, GL_FALSE, viewProjection.data);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, buffer_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(frame.shadows.size() * sizeof(engine::ShadowBlob)),
                 frame.shadows.data(), GL_STREAM_DRAW);
    glDrawArraysInstanced(GL_TRIANGLE_STRIP, 0, 4, static_cast<GLsizei>(frame.shadows.size()));
    ++drawCalls_;
    // glClear obeys the depth mask, so leaving it off would stop the next depth clear from
    // working.
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
}

}  // namespace desktop
