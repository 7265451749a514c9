// Everything that draws a frame of the world in the window: the UI's sprite atlas (the content's sprite
// recipes, the font's glyph page and a white sprite) as one texture, the font, the 3D scene's renderer
// and the UI's, drawing the scene, the UI (and the ModelViews' 3D objects in their places among it) and the
// ads' panels over it. It holds GL objects, so it goes
// before the GL context does; while it lasts, the world measures its texts with the font that draws them.
#pragma once

#include <future>
#include <memory>
#include <string>

#include "app/desktop/AdRenderer.h"
#include "app/desktop/Font.h"
#include "app/desktop/Gl.h"
#include "app/desktop/SceneRenderer.h"
#include "app/desktop/SpriteAtlas.h"
#include "app/desktop/UiRenderer.h"
#include "engine/render/RenderScene.h"

namespace engine {
class ModelView;
class TextMeasure;
class World;
}  // namespace engine
namespace sdk {
class AdService;
}

namespace desktop {

class WorldRenderer {
public:
    WorldRenderer(const WorldRenderer&) = delete;
    WorldRenderer& operator=(const WorldRenderer&) = delete;
    ~WorldRenderer();

    // Needs a current GL context; `sprites` is the content's sprites/ folder being painted
    // (SpriteAtlas::PaintFolder), waited for after the font is read; an empty `fontPath` takes the usual
    // DejaVu Sans Bold (a missing font is said on stderr: texts are not drawn). Null (said on stderr)
    // when the shaders do not build.
    static std::unique_ptr<WorldRenderer> Create(engine::World& world,
                                                 std::future<std::shared_ptr<SpriteAtlas::Painted>> sprites,
                                                 const std::string& fontPath);

    const SpriteAtlas& atlas() const { return atlas_; }

    // Draws the world's scene and UI, and the ads' panels over them, into `width` x `height` pixels.
    void Draw(engine::World& world, const sdk::AdService& ads, int width, int height);

    // Of the last frame drawn: meshes drawn and left out as out of view, the scene's triangles, and the
    // draw calls of the scene and the UI.
    int instances() const { return frame_.instanceCount(); }
    int culled() const { return frame_.culled; }
    int triangles() const { return scene_.triangles(); }
    int drawCalls() const { return scene_.drawCalls() + ui_.drawCalls() + modelViewDrawCalls_; }

private:
    explicit WorldRenderer(engine::TextMeasure& measure) : measure_(measure) {}
    // Into its rectangle (screen pixels) as viewport and scissor, then back to the whole screen.
    void DrawModelView(engine::World& world, const engine::ModelView& view, const engine::Rect& rect);

    engine::TextMeasure& measure_;
    SpriteAtlas atlas_;
    Font font_;
    GLuint atlasTexture_ = 0;
    SceneRenderer scene_;
    UiRenderer ui_;
    engine::RenderFrame frame_;
    // Every ModelView's in turn, so its lists keep their storage.
    engine::RenderFrame modelViewFrame_;
    AdPanels adPanels_;
    int modelViewDrawCalls_ = 0;
    int width_ = 0, height_ = 0;  // of the screen being drawn
};

}  // namespace desktop
