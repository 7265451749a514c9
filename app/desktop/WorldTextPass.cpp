// The world-text pass.
#include "app/desktop/WorldTextPass.h"

#include <algorithm>
#include <cstddef>

#include "app/desktop/Font.h"
#include "app/desktop/SpriteAtlas.h"

namespace desktop {

namespace {

// A light text's shadow, as the UI draws it: how far down and to the right, as a share of the size.
constexpr float kShadowDrop = 0.06f;
// A share of the text's own alpha, so a fading text takes its shadow with it: at alpha 0.5 the
// shadow has 0.225.
constexpr float kShadowAlpha = 0.45f;
constexpr float kLightText = 0.6f;  // luminance from which a text counts as light

// The attribute locations follow the order of the list given to MakeVertexArray in Init. Fog grows
// with depth along the view direction, not with distance from the eye, so points on a plane facing
// the camera are fogged alike.
const char* kVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform mat4 uViewProjection;
uniform vec3 uCamera;
uniform vec3 uViewForward;
uniform vec2 uFog;  // the fog's share at the eye and its growth per unit of depth
out vec2 vUv;
out vec4 vColor;
out float vFog;
void main() {
    vUv = aUv;
    vColor = aColor;
    vFog = clamp(uFog.x + uFog.y * dot(aPosition - uCamera, uViewForward), 0.0, 1.0);
    gl_Position = uViewProjection * vec4(aPosition, 1.0);
}
)";

// The glyph page is white premultiplied by coverage; the colour is premultiplied too, so the fog mixes
// towards its colour at the glyph's own coverage.
const char* kFragment = R"(
in vec2 vUv;
in vec4 vColor;
in float vFog;
uniform sampler2D uAtlas;
uniform vec3 uFogColor;
out vec4 outColor;
void main() {
    vec4 c = texture(uAtlas, vUv).a * vColor;
    outColor = vec4(mix(c.rgb, uFogColor * c.a, vFog), c.a);
}
)";

// Alpha plays no part. Yellow (1, 1, 0) gives 0.886 and counts as light; pure red gives 0.299 and
// does not.
float Luminance(const engine::Color& c) {
    return 0.299f * c.r + 0.587f * c.g + 0.114f * c.b;
}

}  // namespace

// Needs the GL context still current. Names left at 0, when Init failed or never ran, are ignored
// by GL.
WorldTextPass::~WorldTextPass() {
    glDeleteBuffers(1, &vbo_);
    glDeleteVertexArrays(1, &vao_);
}

// Keeps a pointer to the font, which must outlive the pass. An atlas without the glyph page leaves
// a default rectangle and is not treated as a failure.
bool WorldTextPass::Init(const SpriteAtlas& atlas, GLuint atlasTexture, const Font& font) {
    font_ = &font;
    atlasTexture_ = atlasTexture;
    glyphPage_ = atlas.UvOf(Font::kPageSprite).value_or(engine::Rect{});
    if (!program_.Build("world text", kVertex, kFragment)) return false;
    MakeVertexArray(vao_, vbo_, sizeof(Vertex),
                    {{3, offsetof(Vertex, x)}, {2, offsetof(Vertex, u)}, {4, offsetof(Vertex, r)}});
    return true;
}

// Appends one rectangle of the text's own plane (z = 0), moved into the world by `model`, as two
// triangles of six vertices. The colour is multiplied by the clamped alpha here, as the shader and
// the blend function expect.
void WorldTextPass::Quad(const engine::Matrix4x4& model, const engine::Rect& plane, const engine::Rect& uv,
                         const engine::Color& color) {
    const float a = std::clamp(color.a, 0.0f, 1.0f);
    const auto corner = [&](float fx, float fy) {
        const engine::Vector3 p =
            model.MultiplyPoint3x4({plane.x + fx * plane.width, plane.y + fy * plane.height, 0});
        return Vertex{p.x,         p.y,         p.z, uv.x + fx * uv.width, uv.y + fy * uv.height, color.r * a,
                      color.g * a, color.b * a, a};
    };
    const Vertex v00 = corner(0, 0), v10 = corner(1, 0), v11 = corner(1, 1), v01 = corner(0, 1);
    vertices_.insert(vertices_.end(), {v00, v10, v11, v00, v11, v01});
}

void WorldTextPass::Draw(const engine::RenderFrame& frame, const engine::Matrix4x4& viewProjection,
                         engine::Vector3 forward) {
    // Both are reset before the early returns, so a frame without texts reports no draw calls and
    // keeps no old quads.
    drawCalls_ = 0;
    vertices_.clear();
    if (!font_->loaded() || frame.texts.empty()) return;
    for (const engine::RenderText& text : frame.texts) {
        const bool light = Luminance(text.color) >= kLightText;
        const engine::Color shadow{0, 0, 0, text.color.a * kShadowAlpha};
        const float drop = text.size * kShadowDrop;
        for (size_t n = 0; n < text.glyphCount; ++n) {
            const engine::TextMesh::Glyph& glyph = frame.glyphs[text.firstGlyph + n];
            GlyphQuad quad;
            // A glyph that the font cannot place adds neither shadow nor quad, and the rest of the
            // text goes on.
            if (!font_->PlaceGlyph(glyph.codepoint, glyph.pen, text.size, quad, glyphPage_)) continue;
            const engine::Rect& uv = quad.uv;
            // The shadow is added before its glyph, so the glyph blends over it. The plane's y
            // points up, hence the minus: a text of size 10 has its shadow 0.6 to the right and
            // 0.6 down.
            if (light) {
                const engine::Rect below{quad.screen.x + drop, quad.screen.y - drop, quad.screen.width,
                                         quad.screen.height};
                Quad(text.model, below, uv, shadow);
            }
            Quad(text.model, quad.screen, uv, text.color);
        }
    }
    if (vertices_.empty()) return;

    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    // Shadows and glyphs overlap in one plane. With depth writes on, a quad's transparent parts
    // would also hide what is drawn behind them later.
    glDepthMask(GL_FALSE);
    // Texts can be seen from behind as well, mirrored.
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glUseProgram(program_.id());
    glUniformMatrix4fv(program_.Uniform("uViewProjection"), 1, GL_FALSE, viewProjection.data);
    const engine::Vector3 eye = frame.cameraPosition;
    glUniform3f(program_.Uniform("uCamera"), eye.x, eye.y, eye.z);
    glUniform3f(program_.Uniform("uViewForward"), forward.x, forward.y, forward.z);
    const float fogRange = frame.fogEnd - frame.fogStart;
    // Turns the range into offset and slope: from 20 to 100 they are -0.25 and 0.0125, so depth 60
    // gives 0.5. A range that is empty or reversed turns the fog off, which also avoids dividing
    // by zero.
    if (frame.fog && fogRange > 0)
        glUniform2f(program_.Uniform("uFog"), -frame.fogStart / fogRange, 1 / fogRange);
    else
        glUniform2f(program_.Uniform("uFog"), 0, 0);
    glUniform3f(program_.Uniform("uFogColor"), frame.fogColor.r, frame.fogColor.g, frame.fogColor.b);
    glUniform1i(program_.Uniform("uAtlas"), 0);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, atlasTexture_);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    const auto bytes = static_cast<GLsizeiptr>(vertices_.size() * sizeof(Vertex));
    // Growing to twice the need spares frequent resizing: 10 glyphs without shadows are 60
    // vertices of 36 bytes, 2160 in all, so the capacity becomes 4320. Passing null then gives the
    // buffer fresh storage each time, so the upload need not wait for a draw still reading the old
    // one.
    if (bytes > capacity_) capacity_ = bytes * 2;
    glBufferData(GL_ARRAY_BUFFER, capacity_, nullptr, GL_STREAM_DRAW);
    glBufferSubData(GL_ARRAY_BUFFER, 0, bytes, vertices_.data());
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(vertices_.size()));
    ++drawCalls_;
    glBindVertexArray(0);
    glDisable(GL_BLEND);
    // glClear obeys the depth mask too, so leaving it off would stop the next depth clear from
    // working.
    glDepthMask(GL_TRUE);
}

}  // namespace desktop
