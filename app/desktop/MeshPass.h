// The scene's meshes: every batch of a RenderFrame as one instanced draw of its primitive at its detail
// (planes, mostly ground, last), lit by the sun and ambient light and fogged, textured batches with their
// sprite from the atlas. It draws with the depth test the scene set up, culling back faces but a plane's.
#pragma once

#include <array>
#include <vector>

#include "app/desktop/Gl.h"
#include "app/desktop/GlProgram.h"
#include "app/desktop/PrimitiveMeshes.h"
#include "engine/render/RenderScene.h"

namespace desktop {

class SpriteAtlas;

class MeshPass {
public:
    MeshPass() = default;
    MeshPass(const MeshPass&) = delete;
    MeshPass& operator=(const MeshPass&) = delete;
    ~MeshPass();

    // Needs a current GL context; textured materials take their sprite from `atlas` (bound as
    // `atlasTexture`). False (logged) when the shaders do not build.
    bool Init(const SpriteAtlas& atlas, GLuint atlasTexture);
    // Draws the frame's batches; `eye` is the camera's position and `forward` the view's direction.
    void Draw(const engine::RenderFrame& frame, const engine::Matrix4x4& viewProjection, engine::Vector3 eye,
              engine::Vector3 forward);

    // Of the last frame drawn.
    int drawCalls() const { return drawCalls_; }
    int triangles() const { return triangles_; }

private:
    // Segments around a round primitive at each detail (full, low, tiny): on screen each strays under a
    // pixel from the true outline up to a radius of about 50, 19 and 7 pixels.
    static constexpr std::array<int, engine::kMeshDetailCount> kSegments = {16, 10, 6};

    struct Mesh {
        GLuint vao = 0, vbo = 0, ibo = 0;
        GLsizei indexCount = 0;
    };
    Mesh& MeshOf(engine::PrimitiveType type, engine::MeshDetail detail);
    static void Upload(Mesh& m, const MeshData& data);
    void UploadInstances(const engine::RenderFrame& frame);

    const SpriteAtlas* atlas_ = nullptr;
    GLuint atlasTexture_ = 0;
    // Plain and textured variants of the mesh shader.
    std::array<GlProgram, 2> programs_;
    std::array<Mesh, engine::kPrimitiveTypeCount * engine::kMeshDetailCount> meshes_{};
    // This frame's non-empty batches in drawing order, their instances uploaded in the same order.
    std::vector<const engine::RenderBatch*> order_;
    GLuint instanceBuffer_ = 0;
    GLsizeiptr instanceCapacity_ = 0;
    int drawCalls_ = 0;
    int triangles_ = 0;
};

}  // namespace desktop
