// Draws the 3D scene of a RenderFrame with OpenGL 3.3 in its passes: the meshes (MeshPass), the sky where
// nothing covers it (SkyPass), the round shadows blended onto the ground (ShadowPass) and the texts
// standing in the world (WorldTextPass).
#pragma once

#include <epoxy/gl.h>

#include "app/desktop/MeshPass.h"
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

    // Of the last frame drawn.
    int drawCalls() const { return drawCalls_; }
    int triangles() const { return meshes_.triangles(); }

private:
    MeshPass meshes_;
    SkyPass sky_;
    ShadowPass shadows_;
    WorldTextPass texts_;
    int drawCalls_ = 0;
};

}  // namespace desktop
