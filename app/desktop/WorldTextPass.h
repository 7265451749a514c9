// Draws the texts standing in the world (RenderFrame::texts) after the scene's meshes: each character a
// quad of the font's glyph page in the text's plane, tested against the scene's depth without writing
// it, blended, and fogged as the meshes are. A light text gets a soft dark shadow below it, as the UI's
// do, so it reads against the sky and the road. All texts go in one draw call.
#pragma once

#include <vector>

#include "app/desktop/Gl.h"
#include "app/desktop/GlProgram.h"
#include "engine/render/RenderScene.h"
#include "engine/ui/Rect.h"

namespace desktop {

class Font;
class SpriteAtlas;

class WorldTextPass {
public:
    WorldTextPass() = default;
    WorldTextPass(const WorldTextPass&) = delete;
    WorldTextPass& operator=(const WorldTextPass&) = delete;
    ~WorldTextPass();

    // Needs a current GL context; the glyphs are read from the font's page in `atlas` (bound as
    // `atlasTexture`). False (logged) when the shaders do not build.
    bool Init(const SpriteAtlas& atlas, GLuint atlasTexture, const Font& font);
    // Draws the frame's texts into the current viewport; `forward` is the view's direction.
    void Draw(const engine::RenderFrame& frame, const engine::Matrix4x4& viewProjection,
              engine::Vector3 forward);

    // Of the last frame drawn.
    int drawCalls() const { return drawCalls_; }

private:
    struct Vertex {
        float x, y, z, u, v;
        float r, g, b, a;  // premultiplied
    };
    void Quad(const engine::Matrix4x4& model, const engine::Rect& plane, const engine::Rect& uv,
              const engine::Color& color);

    const Font* font_ = nullptr;
    GLuint atlasTexture_ = 0;
    engine::Rect glyphPage_;  // where the font's page is in the atlas
    GlProgram program_;
    GLuint vao_ = 0, vbo_ = 0;
    GLsizeiptr capacity_ = 0;
    std::vector<Vertex> vertices_;
    int drawCalls_ = 0;
};

}  // namespace desktop
