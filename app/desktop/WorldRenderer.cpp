/*
 * Builds what a frame needs in dependency order (font, atlas, texture, renderers) and then draws
 * each frame in layers: scene, UI, ad panels. The scene and UI renderers share one atlas texture,
 * which this class owns. While the UI draws, it calls back into DrawModelView, which uses the
 * screen size stored at the start of Draw and puts the viewport back before the UI goes on.
 */
#include "app/desktop/WorldRenderer.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>

#include "app/desktop/AdRenderer.h"
#include "app/desktop/GlProgram.h"
#include "engine/core/StartPhases.h"
#include "engine/render/GlyphMetrics.h"
#include "engine/scene/World.h"
#include "sdk/ads/AdService.h"

namespace desktop {

std::unique_ptr<WorldRenderer> WorldRenderer::Create(
    engine::World& world, std::future<std::shared_ptr<SpriteAtlas::Painted>> sprites,
    const std::string& fontPath) {
    std::unique_ptr<WorldRenderer> r(new WorldRenderer(world.Get<engine::TextMeasure>()));
    const std::string font = fontPath.empty() ? Font::kDefaultPath : fontPath;
    if (!r->font_.Load(font))
        std::fprintf(stderr, "runner: no font at %s; texts are not drawn\n", font.c_str());
    if (r->font_.loaded()) r->measure_.Use(&r->font_);
    engine::StartPhases::End("font");
    // The wait for the painted sprites comes only here, so the font loads while they are still
    // being painted. All sprites, the UI's own included, must be in the atlas before its pixels
    // are uploaded below.
    r->atlas_.AddPainted(*sprites.get());
    r->atlas_.RegisterSizes();
    UiRenderer::AddUiSprites(r->atlas_, r->font_);
    engine::StartPhases::End("atlas");
    const SpriteImage& atlasImage = r->atlas_.image();
    const uint8_t blank[4] = {0, 0, 0, 0};
    // An empty atlas still gets a valid texture, a single transparent pixel.
    r->atlasTexture_ = atlasImage.height > 0
                           ? MakeTexture(atlasImage.width, atlasImage.height, 4, atlasImage.rgba.data())
                           : MakeTexture(1, 1, 4, blank);
    engine::StartPhases::End("texture");
    if (!r->scene_.Init(r->atlas_, r->atlasTexture_, r->font_) ||
        !r->ui_.Init(r->atlas_, r->atlasTexture_, r->font_)) {
        std::fprintf(stderr, "runner: the renderer's shaders do not build on this OpenGL\n");
        return nullptr;
    }
    engine::StartPhases::End("shaders");
    return r;
}

// The measure outlives this object but points at `font_`, so it must let go before the members are
// destroyed.
WorldRenderer::~WorldRenderer() {
    measure_.Use(nullptr);
    glDeleteTextures(1, &atlasTexture_);
}

void WorldRenderer::Draw(engine::World& world, const sdk::AdService& ads, int width, int height) {
    width_ = width;
    height_ = height;
    // DrawModelView adds to this count, so it restarts with each frame.
    modelViewDrawCalls_ = 0;
    glViewport(0, 0, width, height);
    engine::RenderScene::Gather(world, static_cast<float>(width) / static_cast<float>(std::max(1, height)),
                                frame_);
    scene_.Draw(frame_);
    // Two pointers: std::function holds them without allocating.
    ui_.Draw(world, width, height, [this, &world](const engine::ModelView& view, const engine::Rect& rect) {
        DrawModelView(world, view, rect);
    });
    ui_.DrawPanels(adPanels_.Of(ads, {static_cast<float>(width), static_cast<float>(height)}), width, height);
}

void WorldRenderer::DrawModelView(engine::World& world, const engine::ModelView& view,
                                  const engine::Rect& rect) {
    // Whole pixels; the viewport may reach past the screen's edges (the scissor stays within), so that
    // a rectangle partly off the screen keeps its projection.
    const auto x = static_cast<GLint>(std::lround(rect.xMin()));
    const auto y = static_cast<GLint>(std::lround(rect.yMin()));
    // The size is the difference of rounded edges, not a rounded width: edges 10.4 and 20.6 give
    // 10 and 21, so 11 pixels, and rectangles that share an edge meet without a gap.
    const auto w = static_cast<GLsizei>(std::lround(rect.xMax())) - x;
    const auto h = static_cast<GLsizei>(std::lround(rect.yMax())) - y;
    if (w <= 0 || h <= 0) return;
    engine::RenderScene::GatherModelView(world, view, static_cast<float>(w) / static_cast<float>(h),
                                         modelViewFrame_);
    glViewport(x, y, w, h);
    glEnable(GL_SCISSOR_TEST);
    // Both ends are clamped before subtracting, so the size cannot go negative, which glScissor
    // rejects. On a screen 1000 wide, x = -50 with w = 200 gives left 0 and width 150; a rectangle
    // wholly past the right edge gives width 0.
    const GLint left = std::clamp(x, 0, width_), bottom = std::clamp(y, 0, height_);
    glScissor(left, bottom, std::clamp(x + w, 0, width_) - left, std::clamp(y + h, 0, height_) - bottom);
    modelViewDrawCalls_ += scene_.DrawModelView(modelViewFrame_);
    glDisable(GL_SCISSOR_TEST);
    glViewport(0, 0, width_, height_);
}

}  // namespace desktop
