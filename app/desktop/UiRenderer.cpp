// The UI pass.
#include "app/desktop/UiRenderer.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "app/desktop/Font.h"
#include "app/desktop/NineSlice.h"
#include "app/desktop/SpriteAtlas.h"
#include "engine/core/Log.h"
#include "engine/math/Matrix4x4.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/ModelView.h"
#include "engine/ui/UiSystem.h"

namespace desktop {

namespace {

// A held button's look: its image a little darker.
constexpr float kPressedShade = 0.78f;
// A light text's shadow: how far below it, as a share of the font size, and how dark.
constexpr float kShadowDrop = 0.07f;
// Multiplied by the text's own alpha, so a fading text takes its shadow with it.
constexpr float kShadowAlpha = 0.35f;
constexpr float kLightText = 0.6f;  // luminance from which a text counts as light

// The names of the UI's own sprites in the atlas; no recipe may start a name with '@'.
constexpr const char* kGlyphPageSprite = Font::kPageSprite;
constexpr const char* kWhiteSprite = "@white";
// The middle of a 4 by 4 square has two white texels on each side.
constexpr int kWhiteSize = 4;

// The inputs match the list in Init in order and size, 2, 2, 4, 2 and 3 floats, and the two must
// change together.
const char* kVertex = R"(
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec2 aLocal;
layout(location = 4) in vec3 aFill;
uniform mat4 uProjection;
out vec2 vUv;
out vec4 vColor;
out vec2 vLocal;
out vec3 vFill;
void main() {
    vUv = aUv;
    vColor = aColor;
    vLocal = aLocal;
    vFill = aFill;
    gl_Position = uProjection * vec4(aPosition, 0.0, 1.0);
}
)";

// A software renderer works out both sides of a branch that differs between pixels, so the shader has
// none: a linear fill is a comparison that is always made, a radial one a variant of its own.
const char* kFragment = R"(
in vec2 vUv;
in vec4 vColor;
in vec2 vLocal;
in vec3 vFill;  // the axis a linear fill cuts along, and the amount
uniform sampler2D uAtlas;
out vec4 outColor;
void main() {
    if (dot(vLocal, vFill.xy) > vFill.z) discard;
#ifdef RADIAL
    // Clockwise from the top.
    vec2 d = vLocal - vec2(0.5);
    if (fract(atan(d.x, d.y) / 6.28318530718 + 1.0) > vFill.z) discard;
#endif
    outColor = texture(uAtlas, vUv) * vColor;
}
)";

// The part of `whole` that `share` covers, both in the same units of 0..1 of `whole`.
engine::Rect PartOf(const engine::Rect& whole, const engine::Rect& share) {
    // For a page that starts at 0.25 and is 0.5 wide, a share starting at 0.5 lands at 0.5. A
    // negative width or height passes through, so a flipped share stays flipped.
    return {whole.x + share.x * whole.width, whole.y + share.y * whole.height, share.width * whole.width,
            share.height * whole.height};
}

// Flush blends with a source factor of one, so a colour that skipped this step would come out too
// bright wherever it is transparent.
engine::Color Premultiplied(engine::Color c) {
    c.a = std::clamp(c.a, 0.0f, 1.0f);
    return {c.r * c.a, c.g * c.a, c.b * c.a, c.a};
}

// White gives 1 and pure blue 0.114, so against kLightText blue text gets no shadow. Alpha plays
// no part.
float Luminance(const engine::Color& c) {
    return 0.299f * c.r + 0.587f * c.g + 0.114f * c.b;
}

// Asks the graphic's own object only, so a label on another object keeps its colour while its
// button is held.
bool Pressed(const engine::Graphic& graphic) {
    const engine::Button* button = graphic.gameObject()->GetComponent<engine::Button>();
    return button && button->isPressed();
}

}  // namespace

// Needs the GL context that these objects were made in to be current.
UiRenderer::~UiRenderer() {
    glDeleteBuffers(1, &vbo_);
    glDeleteVertexArrays(1, &vao_);
}

// Has to run before Init looks both names up. Without a loaded font there is no glyph page, and
// TextQuads then draws nothing.
void UiRenderer::AddUiSprites(SpriteAtlas& atlas, Font& font) {
    if (font.loaded()) atlas.AddImage(kGlyphPageSprite, font.TakePage());
    // Opaque white in every channel, so the vertex colour alone decides what a plain quad looks
    // like.
    atlas.AddImage(kWhiteSprite,
                   {kWhiteSize, kWhiteSize,
                    std::vector<uint8_t>(static_cast<size_t>(kWhiteSize * kWhiteSize * 4), 255)});
}

// Keeps pointers to the atlas and the font, so both must outlive the drawing.
bool UiRenderer::Init(const SpriteAtlas& atlas, GLuint atlasTexture, const Font& font) {
    atlas_ = &atlas;
    font_ = &font;
    atlasTexture_ = atlasTexture;
    // Looked up once and kept. Adding a sprite that makes the atlas higher after this would leave
    // the glyph page and the white point at the wrong coordinates.
    glyphPage_ = atlas.UvOf(kGlyphPageSprite).value_or(engine::Rect{});
    // Its middle, where filtering reads only white texels.
    const engine::Vector2 white = atlas.UvOf(kWhiteSprite).value_or(engine::Rect{}).center();
    // With no width or height, all corners of a plain quad read this one point, whatever the
    // quad's size.
    white_ = {white.x, white.y, 0, 0};
    // Both programs share one source; the define ahead of it switches the radial test on in the
    // second.
    if (!program_.Build("ui", kVertex, kFragment) ||
        !radialProgram_.Build("radial ui", kVertex, std::string("#define RADIAL\n") + kFragment))
        return false;
    MakeVertexArray(vao_, vbo_, sizeof(Vertex),
                    {{2, offsetof(Vertex, x)},
                     {2, offsetof(Vertex, u)},
                     {4, offsetof(Vertex, r)},
                     {2, offsetof(Vertex, lx)},
                     {3, offsetof(Vertex, fillX)}});
    return true;
}

// Every quad of the pass goes through here and is only queued; Flush draws it. It takes a straight
// colour and multiplies the alpha in itself. `local` is the part of the whole image that this quad
// covers, which the shader compares with the fill.
void UiRenderer::Quad(const engine::Rect& s, const engine::Rect& uv, const engine::Color& color,
                      const QuadFill& fill, const engine::Rect& local) {
    const engine::Color c = Premultiplied(color);
    const auto corner = [&](float fx, float fy) {
        engine::Vector2 p{s.x + fx * s.width, s.y + fy * s.height};
        // An unturned graphic keeps its exact pixels.
        if (turnSin_ != 0 || turnCos_ != 1) {
            // Turns anticlockwise about the pivot, with y up: at 90 degrees a corner 10 to the
            // right of it moves to 10 above. The local coordinates are not turned, so a fill's cut
            // turns along with its image.
            const engine::Vector2 d = p - turnPivot_;
            p = {turnPivot_.x + turnCos_ * d.x - turnSin_ * d.y,
                 turnPivot_.y + turnSin_ * d.x + turnCos_ * d.y};
        }
        return Vertex{
            p.x,        p.y, uv.x + fx * uv.width,       uv.y + fy * uv.height,       c.r,    c.g,
            c.b,        c.a, local.x + fx * local.width, local.y + fy * local.height, fill.x, fill.y,
            fill.amount};
    };
    // Only the last run can be extended, which keeps the painting order. A new run notes its first
    // vertex, so this must come before the vertices are added.
    if (runs_.empty() || runs_.back().radial != fill.radial || runs_.back().texture != quadTexture_)
        runs_.push_back({vertices_.size(), 0, fill.radial, quadTexture_});
    // Bottom left, bottom right, top right and top left, drawn as two triangles that share the
    // diagonal from a to d.
    const Vertex a = corner(0, 0), b = corner(1, 0), d = corner(1, 1), e = corner(0, 1);
    vertices_.insert(vertices_.end(), {a, b, d, a, d, e});
    runs_.back().count += 6;
}

void UiRenderer::DrawImage(const engine::Image& image, const engine::Rect& rect, engine::Vector2 scale,
                           const engine::Color& color) {
    // Also protects SlicedQuads, which divides by both sides.
    if (rect.width <= 0 || rect.height <= 0) return;
    QuadFill fill;
    if (image.type == engine::ImageType::Filled) {
        // A horizontal fill of 0.3 keeps the left 30 percent and a vertical one the bottom 30. A
        // radial fill leaves both axes at 0, so the linear test passes and the angle decides: 0.25
        // keeps the quarter from the top round to the right.
        fill.radial = image.fillMethod == engine::FillMethod::Radial360;
        fill.x = image.fillMethod == engine::FillMethod::Horizontal ? 1 : 0;
        fill.y = image.fillMethod == engine::FillMethod::Vertical ? 1 : 0;
        fill.amount = image.fillAmount();
    }
    const bool filled = image.type == engine::ImageType::Filled;
    const std::optional<engine::Rect> uv = image.sprite.empty() ? std::nullopt : atlas_->UvOf(image.sprite);
    if (!uv) {
        // The insert succeeds only the first time, so a missing sprite is logged once and not on
        // every frame. An image with no sprite name is plain on purpose and logs nothing.
        if (!image.sprite.empty() && reportedSprites_.insert(image.sprite).second)
            engine::Log::Error("UI: no sprite named '" + image.sprite + "'; drawn as a plain colour");
        Quad(rect, white_, color, fill);
        return;
    }
    const SpriteBorder border = atlas_->BorderOf(image.sprite);
    // A filled image whose sprite has a border is sliced as well, so that its ends are not
    // stretched. One without a border takes the stretched path and is not reported.
    const bool sliced = image.type == engine::ImageType::Sliced || (filled && !border.empty());
    if (!sliced) {
        Quad(image.preserveAspect ? image.AspectRect(rect) : rect, *uv, color, fill);
        return;
    }
    // Only an image set to sliced can get here without a border.
    if (border.empty() && reportedSliced_.insert(image.sprite).second)
        engine::Log::Error("UI: sprite '" + image.sprite + "' has no border for a sliced image '" +
                           image.name() + "'; drawn stretched");
    SlicedQuads(image.sprite, *uv, rect, scale, color, fill);
}

void UiRenderer::SlicedQuads(const std::string& sprite, const engine::Rect& uv, const engine::Rect& rect,
                             engine::Vector2 scale, const engine::Color& color, const QuadFill& fill) {
    // Turns the texture coordinates back into the sprite's size in atlas pixels, the unit its
    // border is given in.
    const engine::Vector2 pixels{uv.width * SpriteAtlas::kWidth,
                                 uv.height * static_cast<float>(atlas_->image().height)};
    for (const SlicePart& part : NineSlice(rect, uv, pixels, atlas_->BorderOf(sprite), scale)) {
        // Places each part within the whole, so that a fill cuts across all of them as one image.
        // In a rect 200 wide at x = 100, a part 100 wide at x = 150 covers 0.25 to 0.75.
        const engine::Rect local{(part.screen.x - rect.x) / rect.width,
                                 (part.screen.y - rect.y) / rect.height, part.screen.width / rect.width,
                                 part.screen.height / rect.height};
        Quad(part.screen, part.uv, color, fill, local);
    }
}

void UiRenderer::TextQuads(const std::string& text, const engine::Rect& rect, float size,
                           engine::TextAnchor anchor, const engine::Color& color) {
    if (!font_->loaded() || text.empty()) return;
    // The list is a member shared by all texts, so the previous one's glyphs have to go first.
    glyphs_.clear();
    font_->Layout(text, rect, size, anchor, glyphs_);
    // From the glyph page's coordinates to the atlas's.
    for (GlyphQuad& g : glyphs_)
        g.uv = PartOf(glyphPage_, g.uv);
    if (Luminance(color) >= kLightText) {
        const engine::Color shadow{0, 0, 0, color.a * kShadowAlpha};
        // At least one pixel, or small text would lose its shadow: size 10 would give 0.7, while
        // size 40 gives 2.8.
        const float drop = std::max(1.0f, size * kShadowDrop);
        // All the shadows are queued before any glyph, so that no shadow falls on the letter next
        // to it.
        for (const GlyphQuad& g : glyphs_)
            Quad({g.screen.x, g.screen.y - drop, g.screen.width, g.screen.height}, g.uv, shadow);
    }
    for (const GlyphQuad& g : glyphs_)
        Quad(g.screen, g.uv, color);
}

void UiRenderer::Draw(engine::World& world, int width, int height, const ModelViewDrawer& drawModelView) {
    // Reset here only. DrawPanels adds its draws to the count of the last Draw.
    drawCalls_ = 0;
    world.Get<engine::UiSystem>().DrawList(items_);
    for (const engine::UiDrawItem& item : items_) {
        const engine::Graphic& graphic = *item.graphic;
        if (const auto* view = dynamic_cast<const engine::ModelView*>(&graphic)) {
            // The model is drawn at once while quads wait in the queue, so without this the quads
            // behind it would be painted over it.
            Flush(width, height);  // what lies behind it
            drawModelView(*view, item.placement.unturnedScreenRect());
            continue;
        }
        engine::Color color = graphic.color;
        if (Pressed(graphic))
            color = {color.r * kPressedShade, color.g * kPressedShade, color.b * kPressedShade, color.a};
        const engine::Rect rect = item.placement.unturnedScreenRect();
        // Quad reads the turn from these members, so they are set for each graphic before anything
        // is queued for it.
        turnPivot_ = item.placement.origin;
        const float angle = item.placement.angle * engine::Mathf::Deg2Rad;
        // Exactly 1 and 0 for no turn, because Quad compares them exactly to leave upright
        // graphics untouched.
        turnCos_ = angle == 0 ? 1 : std::cos(angle);
        turnSin_ = angle == 0 ? 0 : std::sin(angle);
        if (const auto* image = dynamic_cast<const engine::Image*>(&graphic)) {
            DrawImage(*image, rect, item.placement.scale, color);
        } else if (const auto* raw = dynamic_cast<const engine::RawImage*>(&graphic)) {
            // Pixels made at run time take precedence over a texture name, which is used only when
            // there is no texture for them.
            if (const GLuint texture = runtimeTextures_.TextureOf(raw->pixels)) {
                // The pixels' rows run from the top.
                const engine::Rect& w = raw->uvRect;
                quadTexture_ = texture;
                // The negative height flips the picture: for the full rect the quad's bottom edge
                // reads v = 1 and its top edge v = 0.
                Quad(rect, {w.x, 1 - w.y, w.width, -w.height}, color);
                // 0 stands for the atlas, so leaving the texture set would draw the graphics that
                // follow from it.
                quadTexture_ = 0;
                continue;
            }
            const std::optional<engine::Rect> uv = atlas_->UvOf(raw->texture);
            if (!uv) {
                Quad(rect, white_, color);
                continue;
            }
            Quad(rect, PartOf(*uv, raw->uvRect), color);
        } else if (const auto* text = dynamic_cast<const engine::Text*>(&graphic)) {
            if (!font_->loaded() || text->text.empty()) continue;
            // The vertical scale alone sets the font size, so uneven scaling does not distort the
            // letters.
            const float scale = item.placement.scale.y;
            float size = static_cast<float>(text->fontSize) * scale;
            // The limits are scaled like the size, since the rect they have to fit is in screen
            // pixels.
            if (text->bestFit)
                size = font_->FitSize(text->text, rect.size(), static_cast<float>(text->minFontSize) * scale,
                                      static_cast<float>(text->maxFontSize) * scale);
            TextQuads(text->text, rect, size, text->alignment, color);
        }
    }
    // DrawPanels sets no turn of its own, so it would inherit the last graphic's.
    turnPivot_ = {};
    turnCos_ = 1;
    turnSin_ = 0;
    Flush(width, height);
    // Comes after the last Flush, because queued runs name these textures until they are drawn.
    runtimeTextures_.Sweep();
}

// Draws in list order, each panel's text above its own background, and submits everything in one
// Flush.
void UiRenderer::DrawPanels(const std::vector<UiPanel>& panels, int width, int height) {
    for (const UiPanel& panel : panels) {
        const std::optional<engine::Rect> uv =
            panel.sprite.empty() ? std::nullopt : atlas_->UvOf(panel.sprite);
        if (!uv)
            Quad(panel.rect, white_, panel.color);
        else if (atlas_->BorderOf(panel.sprite).empty())
            Quad(panel.rect, *uv, panel.color);
        else
            SlicedQuads(panel.sprite, *uv, panel.rect, {panel.scale, panel.scale}, panel.color, {});
        TextQuads(panel.text, panel.rect, panel.fontSize, engine::TextAnchor::MiddleCenter, panel.textColor);
    }
    Flush(width, height);
}

void UiRenderer::Flush(int width, int height) {
    // With nothing queued the GL state is left as it was.
    if (vertices_.empty()) return;

    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    // The blend for premultiplied colours: the source is added as it is, and what lies below is
    // scaled by one minus its alpha.
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    const engine::Matrix4x4 projection =
        engine::Matrix4x4::Ortho(0, static_cast<float>(width), 0, static_cast<float>(height), -1, 1);
    // Uniforms belong to a program, so both need them before the runs below switch between the
    // two.
    for (const GlProgram* p : {&program_, &radialProgram_}) {
        glUseProgram(p->id());
        glUniformMatrix4fv(p->Uniform("uProjection"), 1, GL_FALSE, projection.data);
        glUniform1i(p->Uniform("uAtlas"), 0);
    }
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, atlasTexture_);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    const auto bytes = static_cast<GLsizeiptr>(vertices_.size() * sizeof(Vertex));
    // Grows to twice the need, so 10000 bytes that do not fit reserve 20000, and a slowly growing
    // UI does not resize the buffer each time.
    if (bytes > capacity_) capacity_ = bytes * 2;
    // Asking for fresh storage lets the driver keep the old one for draws still under way, instead
    // of waiting for them before the copy.
    glBufferData(GL_ARRAY_BUFFER, capacity_, nullptr, GL_STREAM_DRAW);
    glBufferSubData(GL_ARRAY_BUFFER, 0, bytes, vertices_.data());
    for (const Run& run : runs_) {
        glBindTexture(GL_TEXTURE_2D, run.texture ? run.texture : atlasTexture_);
        glUseProgram((run.radial ? radialProgram_ : program_).id());
        glDrawArrays(GL_TRIANGLES, static_cast<GLint>(run.first), static_cast<GLsizei>(run.count));
    }
    // Added up, since a Draw that contains model views flushes more than once.
    drawCalls_ += static_cast<int>(runs_.size());
    glBindVertexArray(0);
    // Depth testing and culling stay off, so whatever draws next must turn on what it needs.
    glDisable(GL_BLEND);
    // Both lists are emptied together, because a run's first vertex is an index into this batch.
    vertices_.clear();
    runs_.clear();
}

}  // namespace desktop
