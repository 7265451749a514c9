// Draws the 3D scene of a RenderFrame with OpenGL 3.3: every batch as one instanced draw of its
// primitive at its detail (planes, mostly ground, last), lit by the sun and ambient light and fogged, the
// sky where nothing covers it, then the round shadows blended onto the ground and the texts standing in
// the world (WorldTextPass).
#pragma once

#include <epoxy/gl.h>

#include <array>
#include <vector>

#include "app/desktop/GlProgram.h"
#include "app/desktop/PrimitiveMeshes.h"
#include "app/desktop/WorldTextPass.h"
#include "engine/render/RenderScene.h"

namespace desktop {

class Font;
class SpriteAtlas;

class SceneRenderer {
public:
    SceneRenderer() = default;
    SceneRenderer(const SceneRenderer&) = delete;
    SceneRenderer& operator=(const SceneRenderer&) = delete;
    ~SceneRenderer();

    // Needs a current GL context; textured materials take their sprite from `atlas` (bound as
    // `atlasTexture`), texts their glyphs from the font's page there. False (logged) when the shaders do
    // not build.
    bool Init(const SpriteAtlas& atlas, GLuint atlasTexture, const Font& font);
    // Clears and draws the frame into the current viewport.
    void Draw(const engine::RenderFrame& frame);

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
    std::array<GlProgram, 2> meshPrograms_;
    GlProgram skyProgram_, shadowProgram_;
    WorldTextPass texts_;
    std::array<Mesh, engine::kPrimitiveTypeCount * engine::kMeshDetailCount> meshes_{};
    // This frame's non-empty batches in drawing order, their instances uploaded in the same order.
    std::vector<const engine::RenderBatch*> order_;
    GLuint instanceBuffer_ = 0;
    GLsizeiptr instanceCapacity_ = 0;
    GLuint emptyVao_ = 0;
    GLuint shadowVao_ = 0, shadowBuffer_ = 0;
    int drawCalls_ = 0;
    int triangles_ = 0;
};

}  // namespace desktop
