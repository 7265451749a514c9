// The 3D pass.
#include "app/desktop/SceneRenderer.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <string>
#include <vector>

#include "app/desktop/PrimitiveMeshes.h"
#include "app/desktop/SpriteAtlas.h"
#include "engine/render/ViewVolume.h"

namespace desktop {

namespace {

static_assert(sizeof(engine::RenderInstance) == 24 * sizeof(float), "instances are uploaded as they are");

// Light and fog are worked out per vertex: the sun is a directional light, so flat faces come out the
// same as per pixel, and the fog's depth along the view is linear, so it interpolates exactly. A software
// renderer spends most of a frame shading pixels; this leaves each pixel a mix with the fog and, for
// textured batches, one texture read.
const char* kMeshVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in mat4 iModel;
layout(location = 7) in vec4 iColor;
layout(location = 8) in vec4 iEmissive;
uniform mat4 uViewProjection;
uniform vec3 uLightDirection;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform vec3 uCamera;
uniform vec3 uViewForward;
uniform vec2 uFog;  // the fog's share at the eye and its growth per unit of depth
out vec3 vShade;  // the lit colour; untextured, with the glow added
out float vFog;
#ifdef TEXTURED
out vec3 vEmissive;
out vec2 vUv;
#endif
void main() {
    vec4 world = iModel * vec4(aPosition, 1.0);
    // The inverse transpose of a rotation-and-scale matrix, without inverting: each column over its
    // squared length.
    mat3 m = mat3(iModel);
    vec3 n = normalize(m * (aNormal / vec3(dot(m[0], m[0]), dot(m[1], m[1]), dot(m[2], m[2]))));
    float sun = max(dot(n, -uLightDirection), 0.0);
    // Light from the sky above, a little less from the ground below.
    vShade = iColor.rgb * (uAmbient * mix(0.75, 1.15, 0.5 + 0.5 * n.y) + uLightColor * sun);
    vFog = uFog.x + uFog.y * dot(world.xyz - uCamera, uViewForward);
#ifdef TEXTURED
    vEmissive = iEmissive.rgb;
    vUv = aUv;
#else
    vShade += iEmissive.rgb;
#endif
    gl_Position = uViewProjection * world;
}
)";

const char* kMeshFragment = R"(
in vec3 vShade;
in float vFog;
uniform vec3 uFogColor;
#ifdef TEXTURED
in vec3 vEmissive;
in vec2 vUv;
uniform vec4 uUvRect;
uniform sampler2D uAtlas;
#endif
out vec4 outColor;
void main() {
    vec3 color = vShade;
#ifdef TEXTURED
    vec4 t = texture(uAtlas, uUvRect.xy + clamp(vUv, 0.0, 1.0) * uUvRect.zw);
    color = color * (t.rgb + (1.0 - t.a)) + vEmissive;  // the sprite over white, tinted by the colour
#endif
    outColor = vec4(mix(color, uFogColor, clamp(vFog, 0.0, 1.0)), 1.0);
}
)";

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

const char* kShadowVertex = R"(#version 330 core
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

const char* kShadowFragment = R"(#version 330 core
in vec2 vCorner;
in float vOpacity;
out vec4 outColor;
void main() {
    float r = length(vCorner);
    float a = vOpacity * (1.0 - smoothstep(0.35, 1.0, r));
    outColor = vec4(0.0, 0.0, 0.05, a);
}
)";

void SetVec3(GLint location, float x, float y, float z) {
    glUniform3f(location, x, y, z);
}
void SetColor(GLint location, const engine::Color& c) {
    glUniform3f(location, c.r, c.g, c.b);
}

}  // namespace

SceneRenderer::~SceneRenderer() {
    for (Mesh& m : meshes_) {
        glDeleteVertexArrays(1, &m.vao);
        glDeleteBuffers(1, &m.vbo);
        glDeleteBuffers(1, &m.ibo);
    }
    glDeleteBuffers(1, &instanceBuffer_);
    glDeleteBuffers(1, &shadowBuffer_);
    glDeleteVertexArrays(1, &emptyVao_);
    glDeleteVertexArrays(1, &shadowVao_);
}

SceneRenderer::Mesh& SceneRenderer::MeshOf(engine::PrimitiveType type, engine::MeshDetail detail) {
    return meshes_[static_cast<size_t>(type) * engine::kMeshDetailCount + static_cast<size_t>(detail)];
}

void SceneRenderer::Upload(Mesh& m, const MeshData& data) {
    glGenVertexArrays(1, &m.vao);
    glBindVertexArray(m.vao);
    glGenBuffers(1, &m.vbo);
    glBindBuffer(GL_ARRAY_BUFFER, m.vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.vertices.size() * sizeof(MeshVertex)),
                 data.vertices.data(), GL_STATIC_DRAW);
    glGenBuffers(1, &m.ibo);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m.ibo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.indices.size() * sizeof(uint32_t)),
                 data.indices.data(), GL_STATIC_DRAW);
    m.indexCount = static_cast<GLsizei>(data.indices.size());
    const auto stride = static_cast<GLsizei>(sizeof(MeshVertex));
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(MeshVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(MeshVertex, normal)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(MeshVertex, uv)));
    for (GLuint k = 3; k <= 8; ++k) {
        glEnableVertexAttribArray(k);
        glVertexAttribDivisor(k, 1);
    }
}

bool SceneRenderer::Init(const SpriteAtlas& atlas, GLuint atlasTexture, const Font& font) {
    atlas_ = &atlas;
    atlasTexture_ = atlasTexture;
    const std::string plain = "#version 330 core\n", textured = plain + "#define TEXTURED\n";
    if (!meshPrograms_[0].Build("mesh", plain + kMeshVertex, plain + kMeshFragment) ||
        !meshPrograms_[1].Build("textured mesh", textured + kMeshVertex, textured + kMeshFragment) ||
        !skyProgram_.Build("sky", kSkyVertex, kSkyFragment) ||
        !shadowProgram_.Build("shadow", kShadowVertex, kShadowFragment) ||
        !texts_.Init(atlas, atlasTexture, font))
        return false;

    glGenBuffers(1, &instanceBuffer_);
    for (int t = 0; t < engine::kPrimitiveTypeCount; ++t)
        for (int d = 0; d < engine::kMeshDetailCount; ++d)
            Upload(MeshOf(static_cast<engine::PrimitiveType>(t), static_cast<engine::MeshDetail>(d)),
                   BuildPrimitive(static_cast<engine::PrimitiveType>(t), kSegments[static_cast<size_t>(d)]));
    glGenVertexArrays(1, &emptyVao_);

    glGenVertexArrays(1, &shadowVao_);
    glBindVertexArray(shadowVao_);
    glGenBuffers(1, &shadowBuffer_);
    glBindBuffer(GL_ARRAY_BUFFER, shadowBuffer_);
    const auto stride = static_cast<GLsizei>(sizeof(engine::ShadowBlob));
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 4, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(engine::ShadowBlob, position)));
    glVertexAttribDivisor(0, 1);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 1, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(engine::ShadowBlob, opacity)));
    glVertexAttribDivisor(1, 1);
    glBindVertexArray(0);
    return true;
}

void SceneRenderer::UploadInstances(const engine::RenderFrame& frame) {
    // Planes last: they are mostly the ground, which everything else stands on and covers.
    order_.clear();
    for (const bool planes : {false, true})
        for (const engine::RenderBatch& b : frame.batches)
            if (!b.instances.empty() && (b.mesh == engine::PrimitiveType::Plane) == planes)
                order_.push_back(&b);

    const auto bytes =
        static_cast<GLsizeiptr>(static_cast<size_t>(frame.instanceCount()) * sizeof(engine::RenderInstance));
    if (bytes > instanceCapacity_) instanceCapacity_ = std::max<GLsizeiptr>(bytes * 2, 64 * 1024);
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
    // Fresh storage each frame (orphaning the last), so the driver need not wait for last frame's draws.
    glBufferData(GL_ARRAY_BUFFER, instanceCapacity_, nullptr, GL_STREAM_DRAW);
    GLintptr offset = 0;
    for (const engine::RenderBatch* b : order_) {
        const auto size = static_cast<GLsizeiptr>(b->instances.size() * sizeof(engine::RenderInstance));
        glBufferSubData(GL_ARRAY_BUFFER, offset, size, b->instances.data());
        offset += size;
    }
}

void SceneRenderer::Draw(const engine::RenderFrame& frame) {
    drawCalls_ = 0;
    triangles_ = 0;
    glClearColor(frame.clearColor.r, frame.clearColor.g, frame.clearColor.b, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glDisable(GL_BLEND);
    const engine::Matrix4x4 viewProjection = frame.projection * frame.view;
    const engine::Vector3 eye = frame.cameraPosition;

    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    // The world is left-handed (x right, y up, z forward) and the view flips z for OpenGL: a mirror, so
    // faces wound anticlockwise from outside reach the screen clockwise.
    glFrontFace(GL_CW);
    UploadInstances(frame);
    // The view's forward in the world: OpenGL's camera looks down -z.
    const engine::Vector3 forward =
        engine::Vector3{-frame.view.m(2, 0), -frame.view.m(2, 1), -frame.view.m(2, 2)}.normalized();
    const float fogRange = frame.fogEnd - frame.fogStart;
    for (const GlProgram& p : meshPrograms_) {
        glUseProgram(p.id());
        glUniformMatrix4fv(p.Uniform("uViewProjection"), 1, GL_FALSE, viewProjection.data);
        const engine::Vector3 l = frame.lightDirection;
        SetVec3(p.Uniform("uLightDirection"), l.x, l.y, l.z);
        SetColor(p.Uniform("uLightColor"), frame.lightColor);
        SetColor(p.Uniform("uAmbient"), frame.ambient);
        SetVec3(p.Uniform("uCamera"), eye.x, eye.y, eye.z);
        SetVec3(p.Uniform("uViewForward"), forward.x, forward.y, forward.z);
        if (frame.fog && fogRange > 0)
            glUniform2f(p.Uniform("uFog"), -frame.fogStart / fogRange, 1 / fogRange);
        else
            glUniform2f(p.Uniform("uFog"), 0, 0);
        SetColor(p.Uniform("uFogColor"), frame.fogColor);
    }
    const GlProgram& texturedProgram = meshPrograms_[1];
    glUseProgram(texturedProgram.id());
    glUniform1i(texturedProgram.Uniform("uAtlas"), 0);
    const GLint uvRect = texturedProgram.Uniform("uUvRect");
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, atlasTexture_);

    size_t offset = 0;
    const auto stride = static_cast<GLsizei>(sizeof(engine::RenderInstance));
    for (const engine::RenderBatch* batch : order_) {
        const engine::RenderBatch& b = *batch;
        const Mesh& m = MeshOf(b.mesh, b.detail);
        glBindVertexArray(m.vao);
        glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
        for (GLuint k = 0; k < 4; ++k)
            glVertexAttribPointer(3 + k, 4, GL_FLOAT, GL_FALSE, stride,
                                  reinterpret_cast<void*>(offset + k * 4 * sizeof(float)));
        glVertexAttribPointer(7, 4, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<void*>(offset + offsetof(engine::RenderInstance, color)));
        glVertexAttribPointer(8, 4, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<void*>(offset + offsetof(engine::RenderInstance, emissive)));
        const std::optional<engine::Rect> uv = b.texture.empty() ? std::nullopt : atlas_->UvOf(b.texture);
        glUseProgram(meshPrograms_[uv ? 1 : 0].id());
        if (uv) glUniform4f(uvRect, uv->x, uv->y, uv->width, uv->height);
        // A plane is seen from both sides; closed shapes only from outside.
        if (b.mesh == engine::PrimitiveType::Plane) glDisable(GL_CULL_FACE);
        glDrawElementsInstanced(GL_TRIANGLES, m.indexCount, GL_UNSIGNED_INT, nullptr,
                                static_cast<GLsizei>(b.instances.size()));
        if (b.mesh == engine::PrimitiveType::Plane) glEnable(GL_CULL_FACE);
        ++drawCalls_;
        triangles_ += m.indexCount / 3 * static_cast<int>(b.instances.size());
        offset += b.instances.size() * sizeof(engine::RenderInstance);
    }
    glDisable(GL_CULL_FACE);
    glFrontFace(GL_CCW);

    // The sky after the meshes, at the far plane, so only the pixels nothing covers are shaded, and only
    // above the horizon: below it lies the ground, and what the meshes leave there shows the camera's
    // background. A software renderer would otherwise test every pixel of the screen against it.
    GLint viewport[4] = {0, 0, 0, 0};
    glGetIntegerv(GL_VIEWPORT, viewport);
    const float horizon = engine::ViewVolume(frame.view, frame.projection).HorizonHeight();
    const int skyBottom = std::clamp(
        static_cast<int>(std::floor((horizon + 1) * 0.5f * static_cast<float>(viewport[3]))), 0, viewport[3]);
    glEnable(GL_SCISSOR_TEST);
    glScissor(viewport[0], viewport[1] + skyBottom, viewport[2], viewport[3] - skyBottom);
    glDepthMask(GL_FALSE);
    glUseProgram(skyProgram_.id());
    glUniformMatrix4fv(skyProgram_.Uniform("uInverseViewProjection"), 1, GL_FALSE,
                       viewProjection.inverse().data);
    SetVec3(skyProgram_.Uniform("uCamera"), eye.x, eye.y, eye.z);
    SetColor(skyProgram_.Uniform("uTop"), frame.skyTop);
    SetColor(skyProgram_.Uniform("uHorizon"), frame.skyHorizon);
    glBindVertexArray(emptyVao_);
    if (skyBottom < viewport[3]) {
        glDrawArrays(GL_TRIANGLES, 0, 3);
        ++drawCalls_;
    }
    glDisable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);

    if (!frame.shadows.empty()) {
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        glDepthMask(GL_FALSE);
        glUseProgram(shadowProgram_.id());
        glUniformMatrix4fv(shadowProgram_.Uniform("uViewProjection"), 1, GL_FALSE, viewProjection.data);
        glBindVertexArray(shadowVao_);
        glBindBuffer(GL_ARRAY_BUFFER, shadowBuffer_);
        glBufferData(GL_ARRAY_BUFFER,
                     static_cast<GLsizeiptr>(frame.shadows.size() * sizeof(engine::ShadowBlob)),
                     frame.shadows.data(), GL_STREAM_DRAW);
        glDrawArraysInstanced(GL_TRIANGLE_STRIP, 0, 4, static_cast<GLsizei>(frame.shadows.size()));
        ++drawCalls_;
        glDepthMask(GL_TRUE);
        glDisable(GL_BLEND);
    }
    glBindVertexArray(0);

    // Over the scene, within its depth.
    texts_.Draw(frame, viewProjection, forward);
    drawCalls_ += texts_.drawCalls();
    glDisable(GL_DEPTH_TEST);
}

}  // namespace desktop
