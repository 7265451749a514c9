// Draws the 3D scene of a RenderFrame with OpenGL 3.3 in its passes: the meshes (MeshPass), the sky where
// nothing covers it (SkyPass), the round shadows blended onto the ground (ShadowPass), the particles
// (ParticlePass) and the texts standing in the world (WorldTextPass). A ModelView's frame is drawn with the
// same passes but the sky, over what the screen holds.
#pragma once

#include "app/desktop/Gl.h"
#include "app/desktop/MeshPass.h"
#include "app/desktop/ParticlePass.h"
#include "app/desktop/ShadowPass.h"
#include "app/desktop/SkyPass.h"
#include "app/desktop/WorldTextPass.h"
#include "engine/render/RenderScene.h"

namespace desktop {

class Font;
class SpriteAtlas;

class SceneRenderer {
public:
    // Needs a current GL context; textured materials take their sprite from `atlas` (bound as
    // `atlasTexture`), texts their glyphs from the font's page there. False (logged) when the shaders do
    // not build.
    bool Init(const SpriteAtlas& atlas, GLuint atlasTexture, const Font& font);
    // Clears and draws the frame into the current viewport.
    void Draw(const engine::RenderFrame& frame);
    // Draws a ModelView's frame over what the screen holds, in the current viewport and scissor, with a
    // depth of its own (cleared there) and no sky; the draw calls it made.
    int DrawModelView(const engine::RenderFrame& frame);

    // Of the last frame drawn with Draw.
    int drawCalls() const { return drawCalls_; }
    int triangles() const { return triangles_; }

private:
    // The meshes, the sky when asked for, the shadows, the particles and the texts, within the depth the
    // caller cleared.
    int DrawPasses(const engine::RenderFrame& frame, bool sky);

    MeshPass meshes_;
    SkyPass sky_;
    ShadowPass shadows_;
    ParticlePass particles_;
    WorldTextPass texts_;
    int drawCalls_ = 0;
    int triangles_ = 0;
};

}  // namespace desktop
