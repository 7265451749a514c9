/*
 * Draws particles as soft round spots on squares that face the camera, one instanced draw for each
 * of the frame's two lists. Init ties one vertex array to one buffer; Draw sets the shared
 * uniforms once, then switches blending and the uAdditive flag between the lists while DrawList
 * refills that buffer for each. It only makes sense after the solid scene, whose depth hides the
 * spots behind it.
 */
#include "app/desktop/ParticlePass.h"

#include <cstddef>

namespace desktop {

namespace {

// The instance data is the particle as the frame holds it: a centre and size, then a colour.
static_assert(sizeof(engine::RenderParticle) == 8 * sizeof(float));

// The corners come from gl_VertexID, so no vertex data is needed: 0 to 3 give (-1,-1), (1,-1),
// (-1,1) and (1,1), the order of a triangle strip. As corners lie at 1 from the centre, the factor
// 0.5 makes the particle's size the full side of its square.
const char* kParticleVertex = R"(
layout(location = 0) in vec4 iCentre;  // xyz, size
layout(location = 1) in vec4 iColor;
uniform mat4 uViewProjection;
uniform vec3 uRight;
uniform vec3 uUp;
uniform vec3 uCamera;
uniform vec3 uViewForward;
uniform vec2 uFog;  // the fog's share at the eye and its growth per unit of depth
out vec2 vCorner;
out vec4 vColor;
out float vFog;
void main() {
    vec2 corner = vec2(float((gl_VertexID & 1) * 2 - 1), float((gl_VertexID & 2) - 1));
    vCorner = corner;
    vColor = iColor;
    vec3 p = iCentre.xyz + (uRight * corner.x + uUp * corner.y) * (0.5 * iCentre.w);
    vFog = clamp(uFog.x + uFog.y * dot(p - uCamera, uViewForward), 0.0, 1.0);
    gl_Position = uViewProjection * vec4(p, 1.0);
}
)";

// Alpha-blended spots take the fog's colour; glowing ones fade out in it (they add light).
const char* kParticleFragment = R"(
in vec2 vCorner;
in vec4 vColor;
in float vFog;
uniform vec3 uFogColor;
uniform int uAdditive;
out vec4 outColor;
void main() {
    float a = vColor.a * (1.0 - smoothstep(0.3, 1.0, length(vCorner)));
    if (a <= 0.002) discard;
    if (uAdditive == 1)
        outColor = vec4(vColor.rgb, a * (1.0 - vFog));
    else
        outColor = vec4(mix(vColor.rgb, uFogColor, vFog), a);
}
)";

}  // namespace

ParticlePass::~ParticlePass() {
    glDeleteBuffers(1, &buffer_);
    glDeleteVertexArrays(1, &vao_);
}

bool ParticlePass::Init() {
    if (!program_.Build("particles", kParticleVertex, kParticleFragment)) return false;
    glGenVertexArrays(1, &vao_);
    glBindVertexArray(vao_);
    glGenBuffers(1, &buffer_);
    glBindBuffer(GL_ARRAY_BUFFER, buffer_);
    const auto stride = static_cast<GLsizei>(sizeof(engine::RenderParticle));
    glEnableVertexAttribArray(0);
    // Four floats from position on: the size must directly follow it in RenderParticle, to arrive
    // as iCentre.w.
    glVertexAttribPointer(0, 4, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(engine::RenderParticle, position)));
    // One step per particle, so all four corners share the same centre, size and colour.
    glVertexAttribDivisor(0, 1);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(engine::RenderParticle, color)));
    glVertexAttribDivisor(1, 1);
    glBindVertexArray(0);
    return true;
}

void ParticlePass::Draw(const engine::RenderFrame& frame, const engine::Matrix4x4& viewProjection,
                        engine::Vector3 eye, engine::Vector3 forward) {
    drawCalls_ = 0;
    if (frame.alphaParticles.empty() && frame.additiveParticles.empty()) return;
    glEnable(GL_BLEND);
    // Spots are still tested against the scene's depth but write none, so one does not cut a
    // square hole into another drawn after it.
    glDepthMask(GL_FALSE);
    glUseProgram(program_.id());
    glUniformMatrix4fv(program_.Uniform("uViewProjection"), 1, GL_FALSE, viewProjection.data);
    // The camera's right and up in the world: the rows of the view's rotation.
    glUniform3f(program_.Uniform("uRight"), frame.view.m(0, 0), frame.view.m(0, 1), frame.view.m(0, 2));
    glUniform3f(program_.Uniform("uUp"), frame.view.m(1, 0), frame.view.m(1, 1), frame.view.m(1, 2));
    glUniform3f(program_.Uniform("uCamera"), eye.x, eye.y, eye.z);
    glUniform3f(program_.Uniform("uViewForward"), forward.x, forward.y, forward.z);
    const float fogRange = frame.fogEnd - frame.fogStart;
    if (frame.fog && fogRange > 0)
        glUniform2f(program_.Uniform("uFog"), -frame.fogStart / fogRange, 1 / fogRange);
    else
        glUniform2f(program_.Uniform("uFog"), 0, 0);
    glUniform3f(program_.Uniform("uFogColor"), frame.fogColor.r, frame.fogColor.g, frame.fogColor.b);
    glBindVertexArray(vao_);
    // DrawList writes to whichever buffer is bound here; binding the vertex array does not restore
    // this binding.
    glBindBuffer(GL_ARRAY_BUFFER, buffer_);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glUniform1i(program_.Uniform("uAdditive"), 0);
    DrawList(frame.alphaParticles);
    // Adds the light to what is there, unweighted by the background, so the order among these
    // particles does not matter.
    glBlendFunc(GL_SRC_ALPHA, GL_ONE);
    glUniform1i(program_.Uniform("uAdditive"), 1);
    DrawList(frame.additiveParticles);
    // Depth writes must come back on, since a masked depth buffer also ignores glClear.
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
}

void ParticlePass::DrawList(const std::vector<engine::RenderParticle>& particles) {
    if (particles.empty()) return;
    // New storage for each list lets the first draw keep its data while the second is uploaded.
    // The vertex array refers to the buffer by name, so its pointers stay valid.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(particles.size() * sizeof(engine::RenderParticle)),
                 particles.data(), GL_STREAM_DRAW);
    glDrawArraysInstanced(GL_TRIANGLE_STRIP, 0, 4, static_cast<GLsizei>(particles.size()));
    ++drawCalls_;
}

}  // namespace desktop
