/*
 * Draws the solid part of a frame with instancing. Init compiles one shader source twice, plain
 * and textured, and uploads each primitive at each detail into its own vertex array. Draw then
 * sorts the batches into order_, copies their instances back to back into one shared buffer, and
 * walks order_ again, aiming the instance attributes at each batch's share of that buffer. The two
 * walks must agree on order and sizes, because nothing but the running byte offset ties a batch to
 * its instances.
 */
#include "app/desktop/MeshPass.h"

#include <algorithm>
#include <cstddef>
#include <optional>
#include <string>

#include "app/desktop/SpriteAtlas.h"

namespace desktop {

namespace {

// 16 floats of matrix, then 4 each for colour, emissive and texture scale with offset: 16 + 4 + 4
// + 4 = 28. Padding or a new field would shift what the shader reads, so it stops the build here.
static_assert(sizeof(engine::RenderInstance) == 28 * sizeof(float), "instances are uploaded as they are");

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
layout(location = 9) in vec4 iUv;  // the texture's scale (xy) and offset (zw)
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
flat out int vRepeat;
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
    vUv = aUv * iUv.xy + iUv.zw;
    vRepeat = iUv == vec4(1.0, 1.0, 0.0, 0.0) ? 0 : 1;
#else
    vShade += iEmissive.rgb;
#endif
    gl_Position = uViewProjection * world;
}
)";

// The fog share arrives unclamped and is clamped per pixel: clamping at the vertices would bend
// the linear ramp across a large face that crosses the fog's start or end. Sprite colours are
// premultiplied, so adding 1 - alpha lays them over white: half-covered red (0.5, 0, 0, 0.5)
// becomes (1, 0.5, 0.5), and a fully clear texel becomes white and leaves the batch's colour
// unchanged.
const char* kMeshFragment = R"(
in vec3 vShade;
in float vFog;
uniform vec3 uFogColor;
#ifdef TEXTURED
in vec3 vEmissive;
in vec2 vUv;
flat in int vRepeat;
uniform vec4 uUvRect;
uniform sampler2D uAtlas;
#endif
out vec4 outColor;
void main() {
    vec3 color = vShade;
#ifdef TEXTURED
    // A texture mapped once over the face is held at its edges; a scaled or moved one repeats.
    vec2 uv = vRepeat != 0 ? fract(vUv) : clamp(vUv, 0.0, 1.0);
    vec4 t = texture(uAtlas, uUvRect.xy + uv * uUvRect.zw);
    // The sprite over white, tinted by the colour; it is the glow's map too, so a glowing textured
    // body (a skin) stays patterned instead of washing out.
    color = (color + vEmissive) * (t.rgb + (1.0 - t.a));
#endif
    outColor = vec4(mix(color, uFogColor, clamp(vFog, 0.0, 1.0)), 1.0);
}
)";

}  // namespace

// Needs the GL context still current. Meshes that Init never reached hold zeros, which GL ignores
// when deleting.
MeshPass::~MeshPass() {
    for (Mesh& m : meshes_) {
        glDeleteVertexArrays(1, &m.vao);
        glDeleteBuffers(1, &m.vbo);
        glDeleteBuffers(1, &m.ibo);
    }
    glDeleteBuffers(1, &instanceBuffer_);
}

// The table holds all details of one type side by side: with three details, type 2 at detail 1 is
// slot 2 * 3 + 1 = 7. Both enums must therefore count up from 0 without gaps.
MeshPass::Mesh& MeshPass::MeshOf(engine::PrimitiveType type, engine::MeshDetail detail) {
    return meshes_[static_cast<size_t>(type) * engine::kMeshDetailCount + static_cast<size_t>(detail)];
}

void MeshPass::Upload(Mesh& m, const MeshData& data) {
    glGenVertexArrays(1, &m.vao);
    glBindVertexArray(m.vao);
    glGenBuffers(1, &m.vbo);
    glBindBuffer(GL_ARRAY_BUFFER, m.vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.vertices.size() * sizeof(MeshVertex)),
                 data.vertices.data(), GL_STATIC_DRAW);
    glGenBuffers(1, &m.ibo);
    // The index buffer's binding is part of the vertex array's state, so it is bound while that
    // array is; Draw then binds only the array to get its indices.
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
    // Locations 3 to 6 are the matrix's columns, 7 to 9 the colour, emissive and texture mapping.
    // A divisor of 1 steps them once per instance instead of once per vertex. Their pointers are
    // left to Draw, as they change with each batch.
    for (GLuint k = 3; k <= 9; ++k) {
        glEnableVertexAttribArray(k);
        glVertexAttribDivisor(k, 1);
    }
}

bool MeshPass::Init(const SpriteAtlas& atlas, GLuint atlasTexture) {
    // Only the address is kept, so the atlas must outlive this pass.
    atlas_ = &atlas;
    atlasTexture_ = atlasTexture;
    const std::string textured = "#define TEXTURED\n";
    // The #define lands after the version header that Compile puts first, and before the shader's
    // own text. Draw relies on the order: program 0 is plain, program 1 textured.
    if (!programs_[0].Build("mesh", kMeshVertex, kMeshFragment) ||
        !programs_[1].Build("textured mesh", textured + kMeshVertex, textured + kMeshFragment))
        return false;
    glGenBuffers(1, &instanceBuffer_);
    for (int t = 0; t < engine::kPrimitiveTypeCount; ++t)
        for (int d = 0; d < engine::kMeshDetailCount; ++d)
            Upload(MeshOf(static_cast<engine::PrimitiveType>(t), static_cast<engine::MeshDetail>(d)),
                   BuildPrimitive(static_cast<engine::PrimitiveType>(t), kSegments[static_cast<size_t>(d)]));
    return true;
}

void MeshPass::UploadInstances(const engine::RenderFrame& frame) {
    // Planes last: they are mostly the ground, which everything else stands on and covers.
    order_.clear();
    // Two sweeps rather than a sort: within each group the batches keep the frame's order.
    for (const bool planes : {false, true})
        for (const engine::RenderBatch& b : frame.batches)
            if (!b.instances.empty() && (b.mesh == engine::PrimitiveType::Plane) == planes)
                order_.push_back(&b);

    const auto bytes =
        static_cast<GLsizeiptr>(static_cast<size_t>(frame.instanceCount()) * sizeof(engine::RenderInstance));
    // Capacity only grows, and to twice the need, so a slowly growing scene does not change the
    // size each frame. At 112 bytes an instance, 100 instances need 11,200 bytes and get the floor
    // of 65,536; 1,000 need 112,000 and get 224,000.
    if (bytes > instanceCapacity_) instanceCapacity_ = std::max<GLsizeiptr>(bytes * 2, 64 * 1024);
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
    // Fresh storage each frame (orphaning the last), so the driver need not wait for last frame's draws.
    glBufferData(GL_ARRAY_BUFFER, instanceCapacity_, nullptr, GL_STREAM_DRAW);
    GLintptr offset = 0;
    // Batches are packed without gaps, in the order and by the byte steps that Draw repeats to
    // find them.
    for (const engine::RenderBatch* b : order_) {
        const auto size = static_cast<GLsizeiptr>(b->instances.size() * sizeof(engine::RenderInstance));
        glBufferSubData(GL_ARRAY_BUFFER, offset, size, b->instances.data());
        offset += size;
    }
}

void MeshPass::Draw(const engine::RenderFrame& frame, const engine::Matrix4x4& viewProjection,
                    engine::Vector3 eye, engine::Vector3 forward) {
    drawCalls_ = 0;
    triangles_ = 0;
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    // The world is left-handed (x right, y up, z forward) and the view flips z for OpenGL: a mirror, so
    // faces wound anticlockwise from outside reach the screen clockwise.
    glFrontFace(GL_CW);
    // Fills order_ and the instance buffer, both of which the batch loop below reads.
    UploadInstances(frame);
    const float fogRange = frame.fogEnd - frame.fogStart;
    // Uniform values belong to a program, not to the context, so both variants are given the same
    // light, camera and fog.
    for (const GlProgram& p : programs_) {
        glUseProgram(p.id());
        glUniformMatrix4fv(p.Uniform("uViewProjection"), 1, GL_FALSE, viewProjection.data);
        const engine::Vector3 l = frame.lightDirection;
        glUniform3f(p.Uniform("uLightDirection"), l.x, l.y, l.z);
        glUniform3f(p.Uniform("uLightColor"), frame.lightColor.r, frame.lightColor.g, frame.lightColor.b);
        glUniform3f(p.Uniform("uAmbient"), frame.ambient.r, frame.ambient.g, frame.ambient.b);
        glUniform3f(p.Uniform("uCamera"), eye.x, eye.y, eye.z);
        glUniform3f(p.Uniform("uViewForward"), forward.x, forward.y, forward.z);
        // The ramp (depth - start) / range, split into a constant and a slope. With fog from 20 to
        // 100 they are -0.25 and 0.0125, so a depth of 60 gives 0.5. An empty or reversed range
        // counts as no fog, which also avoids dividing by zero.
        if (frame.fog && fogRange > 0)
            glUniform2f(p.Uniform("uFog"), -frame.fogStart / fogRange, 1 / fogRange);
        else
            glUniform2f(p.Uniform("uFog"), 0, 0);
        glUniform3f(p.Uniform("uFogColor"), frame.fogColor.r, frame.fogColor.g, frame.fogColor.b);
    }
    const GlProgram& texturedProgram = programs_[1];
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
        // The pointer calls below take their buffer from this binding. They are set anew for each
        // batch because the draw call starts reading instances at the pointer itself and has no
        // argument for a first instance.
        glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
        // A mat4 attribute takes four locations, one a column, here 0, 16, 32 and 48 bytes into
        // the instance; the matrix must stay the first field of RenderInstance.
        for (GLuint k = 0; k < 4; ++k)
            glVertexAttribPointer(3 + k, 4, GL_FLOAT, GL_FALSE, stride,
                                  reinterpret_cast<void*>(offset + k * 4 * sizeof(float)));
        glVertexAttribPointer(7, 4, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<void*>(offset + offsetof(engine::RenderInstance, color)));
        glVertexAttribPointer(8, 4, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<void*>(offset + offsetof(engine::RenderInstance, emissive)));
        // Four floats are read from uvScale on, so the texture's offset must directly follow its
        // scale.
        glVertexAttribPointer(9, 4, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<void*>(offset + offsetof(engine::RenderInstance, uvScale)));
        // A batch without a texture name, or whose name yields no rectangle, is drawn by the plain
        // program in its colour alone.
        const std::optional<engine::Rect> uv = b.texture.empty() ? std::nullopt : atlas_->UvOf(b.texture);
        glUseProgram(programs_[uv ? 1 : 0].id());
        // Sets the program in use, so it must come after glUseProgram; the location was looked up
        // in the textured program.
        if (uv) glUniform4f(uvRect, uv->x, uv->y, uv->width, uv->height);
        // A plane is seen from both sides; closed shapes only from outside.
        if (b.mesh == engine::PrimitiveType::Plane) glDisable(GL_CULL_FACE);
        glDrawElementsInstanced(GL_TRIANGLES, m.indexCount, GL_UNSIGNED_INT, nullptr,
                                static_cast<GLsizei>(b.instances.size()));
        if (b.mesh == engine::PrimitiveType::Plane) glEnable(GL_CULL_FACE);
        ++drawCalls_;
        // Three indices a triangle, times the instances: 36 indices drawn 10 times count as 120.
        triangles_ += m.indexCount / 3 * static_cast<int>(b.instances.size());
        offset += b.instances.size() * sizeof(engine::RenderInstance);
    }
    // Culling goes off and the winding returns to GL's default, so the mirrored setting does not
    // reach later drawing.
    glDisable(GL_CULL_FACE);
    glFrontFace(GL_CCW);
}

}  // namespace desktop
