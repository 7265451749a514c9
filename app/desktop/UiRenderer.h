// Draws the UI canvases over the scene in their drawing order (engine::UiSystem::DrawList): images as
// plain colours or sprites from the atlas, raw images by texture name (a sprite), texts with the font,
// and a pressed button's image darkened. Each pixel reads the atlas once: the font's glyphs are a sprite
// there, and plain colours read a white one. It all goes in one draw call, split only around images
// filled radially, whose pixels have more to work out.
//
// Sliced images keep their sprite's border at its natural size on the canvas (NineSlice); a sliced
// image whose sprite has no border is logged once and drawn stretched. Filled images are cut
// horizontally, vertically or radially; one whose sprite has a border is drawn sliced and then cut, so
// a bar's rounded ends keep their shape as it fills. A raw image holding pixels made at run time (a
// downloaded picture, a video frame) draws from a texture of its own, in a draw call of its own. A turned
// graphic (a wheel) is laid out unturned and its quads turned about its pivot. Light texts get a soft dark
// shadow below them so they read on bright buttons and on the scene. A ModelView is drawn by the caller at
// its place in the order: what the UI drew before it is on the screen by then, what comes after goes over
// it.
#pragma once

#include <functional>
#include <set>
#include <string>
#include <vector>

#include "app/desktop/Font.h"
#include "app/desktop/Gl.h"
#include "app/desktop/GlProgram.h"
#include "app/desktop/RuntimeTextures.h"
#include "engine/math/Color.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Rect.h"
#include "engine/ui/UiSystem.h"

namespace engine {
class Image;
class ModelView;
class World;
}  // namespace engine

namespace desktop {

class SpriteAtlas;

// A plain piece drawn over the UI by what stands outside the game (the ads): a rectangle of a colour or
// of a sprite (sliced by its border, at `scale` screen pixels per sprite pixel), and a text centred in it.
struct UiPanel {
    engine::Rect rect;  // screen pixels
    engine::Color color{1, 1, 1, 1};
    std::string sprite;  // empty: a plain colour
    float scale = 1;
    std::string text;
    float fontSize = 0;  // pixels
    engine::Color textColor{1, 1, 1, 1};
};

// How much of a quad shows: a linear fill cuts along one axis, a radial one turns clockwise from the top.
struct QuadFill {
    bool radial = false;
    float x = 0, y = 0;  // 1 on the axis a linear fill cuts along
    float amount = 1;
};

// Draws a ModelView's 3D objects into its rectangle on the screen (pixels), over what is drawn already.
using ModelViewDrawer = std::function<void(const engine::ModelView&, const engine::Rect&)>;

class UiRenderer {
public:
    UiRenderer() = default;
    UiRenderer(const UiRenderer&) = delete;
    UiRenderer& operator=(const UiRenderer&) = delete;
    ~UiRenderer();

    // Adds what the UI draws besides the recipes' sprites to the atlas, before it becomes a texture: the
    // font's glyph page and a white block.
    static void AddUiSprites(SpriteAtlas& atlas, Font& font);
    // Needs a current GL context; `atlasTexture` holds the atlas after AddUiSprites. False (logged) when
    // the shaders do not build.
    bool Init(const SpriteAtlas& atlas, GLuint atlasTexture, const Font& font);
    // Draws the world's UI onto a screen of that size in pixels, its ModelViews with `drawModelView`.
    void Draw(engine::World& world, int width, int height, const ModelViewDrawer& drawModelView);
    // Draws the panels, in order, over what is drawn already.
    void DrawPanels(const std::vector<UiPanel>& panels, int width, int height);

    // Of the last frame drawn.
    int drawCalls() const { return drawCalls_; }

private:
    struct Vertex {
        float x, y, u, v;
        float r, g, b, a;            // premultiplied
        float lx, ly;                // position within the image's rectangle, 0..1
        float fillX, fillY, amount;  // as in QuadFill
    };
    // Consecutive quads that draw with the same program and texture.
    struct Run {
        size_t first = 0, count = 0;
        bool radial = false;
        GLuint texture = 0;  // 0: the atlas
    };
    // `local` is the quad's part of the whole image (0..1 each way), where fills are measured.
    void Quad(const engine::Rect& screen, const engine::Rect& uv, const engine::Color& color,
              const QuadFill& fill = {}, const engine::Rect& local = {0, 0, 1, 1});
    void DrawImage(const engine::Image& image, const engine::Rect& rect, engine::Vector2 scale,
                   const engine::Color& color);
    void SlicedQuads(const std::string& sprite, const engine::Rect& uv, const engine::Rect& rect,
                     engine::Vector2 scale, const engine::Color& color, const QuadFill& fill);
    // A text's glyphs (with a shadow under a light one), laid out in the rectangle.
    void TextQuads(const std::string& text, const engine::Rect& rect, float size, engine::TextAnchor anchor,
                   const engine::Color& color);
    // Draws the quads gathered since the last flush, and forgets them.
    void Flush(int width, int height);

    const SpriteAtlas* atlas_ = nullptr;
    const Font* font_ = nullptr;
    GLuint atlasTexture_ = 0;
    engine::Rect glyphPage_, white_;  // where the glyph page and the white block are in the atlas
    GlProgram program_, radialProgram_;
    GLuint vao_ = 0, vbo_ = 0;
    GLsizeiptr capacity_ = 0;
    // Kept between frames for their storage.
    std::vector<Vertex> vertices_;
    std::vector<Run> runs_;
    std::vector<engine::UiDrawItem> items_;
    std::vector<GlyphQuad> glyphs_;
    int drawCalls_ = 0;
    std::set<std::string, std::less<>> reportedSprites_, reportedSliced_;
    // Raw images of pictures made at run time draw from textures of their own.
    RuntimeTextures runtimeTextures_;
    GLuint quadTexture_ = 0;  // of the quads being added; 0: the atlas
    // The turn of the graphic being drawn: its quads are laid out unturned and turned about its pivot.
    engine::Vector2 turnPivot_;
    float turnCos_ = 1, turnSin_ = 0;
};

}  // namespace desktop
