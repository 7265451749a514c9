// Draws the 3D scene of a RenderFrame with OpenGL 3.3: every batch as one instanced draw with the sun,
// ambient light and fog, the sky where nothing covers it, then the round shadows blended onto the ground.
#pragma once

#include <epoxy/gl.h>

#include <array>

#include "app/desktop/GlProgram.h"
#include "engine/render/RenderScene.h"

namespace desktop {

class SpriteAtlas;

class SceneRenderer {
public:
    SceneRenderer() = default;
    SceneRenderer(const SceneRenderer&) = delete;
    SceneRenderer& operator=(const SceneRenderer&) = delete;
    ~SceneRenderer();

    // Needs a current GL context; textured materials take their sprite from `atlas` (bound as
    // `atlasTexture`). False (logged) when the shaders do not build.
    bool Init(const SpriteAtlas& atlas, GLuint atlasTexture);
    // Clears and draws the frame into the current viewport.
    void Draw(const engine::RenderFrame& frame);

    int drawCalls() const { return drawCalls_; }

private:
    struct Mesh {
        GLuint vao = 0, vbo = 0, ibo = 0;
        GLsizei indexCount = 0;
    };
    void UploadInstances(const engine::RenderFrame& frame);

    const SpriteAtlas* atlas_ = nullptr;
    GLuint atlasTexture_ = 0;
    GlProgram meshProgram_, skyProgram_, shadowProgram_;
    std::array<Mesh, engine::kPrimitiveTypeCount> meshes_{};
    GLuint instanceBuffer_ = 0;
    GLsizeiptr instanceCapacity_ = 0;
    GLuint emptyVao_ = 0;
    GLuint shadowVao_ = 0, shadowBuffer_ = 0;
    int drawCalls_ = 0;
};

}  // namespace desktop
