// Draws the UI canvases over the scene in their drawing order (engine::UiSystem::DrawList): images as
// plain colours or sprites from the atlas, raw images by texture name (a sprite), texts with the font,
// and a pressed button's image darkened. All of it goes in one draw call.
//
// Sliced images keep their sprite's border at its natural size on the canvas (NineSlice); a sliced
// image whose sprite has no border is logged once and drawn stretched. Filled images are cut
// horizontally, vertically or radially; one whose sprite has a border is drawn sliced and then cut, so
// a bar's rounded ends keep their shape as it fills. Light texts get a soft dark shadow below them so
// they read on bright buttons and on the scene.
#pragma once

#include <epoxy/gl.h>

#include <set>
#include <string>
#include <vector>

#include "app/desktop/GlProgram.h"
#include "engine/math/Color.h"
#include "engine/ui/Rect.h"

namespace engine {
class Image;
class World;
}  // namespace engine

namespace desktop {

class Font;
class SpriteAtlas;

class UiRenderer {
public:
    UiRenderer() = default;
    UiRenderer(const UiRenderer&) = delete;
    UiRenderer& operator=(const UiRenderer&) = delete;
    ~UiRenderer();

    // Needs a current GL context. False (logged) when the shaders do not build.
    bool Init(const SpriteAtlas& atlas, GLuint atlasTexture, const Font& font);
    // Draws the world's UI onto a screen of that size in pixels.
    void Draw(engine::World& world, int width, int height);

    int quadCount() const { return static_cast<int>(vertices_.size() / 6); }

private:
    struct Vertex {
        float x, y, u, v;
        float r, g, b, a;    // premultiplied
        float lx, ly;        // position within the quad's rectangle, 0..1
        float fill, amount;  // fill method (0 none, 1 horizontal, 2 vertical, 3 radial) and amount
        float kind;          // 0 plain colour, 1 sprite, 2 glyph
    };
    // `local` is the quad's part of the whole image (0..1 each way), where fills are measured.
    void Quad(const engine::Rect& screen, const engine::Rect& uv, const engine::Color& color, float kind,
              float fill = 0, float amount = 1, const engine::Rect& local = {0, 0, 1, 1});
    void DrawImage(const engine::Image& image, const engine::Rect& rect, engine::Vector2 scale,
                   const engine::Color& color);

    const SpriteAtlas* atlas_ = nullptr;
    const Font* font_ = nullptr;
    GLuint atlasTexture_ = 0, fontTexture_ = 0;
    GlProgram program_;
    GLuint vao_ = 0, vbo_ = 0;
    GLsizeiptr capacity_ = 0;
    std::vector<Vertex> vertices_;
    std::set<std::string, std::less<>> reportedSprites_, reportedSliced_;
};

}  // namespace desktop
