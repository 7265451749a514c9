// What a renderer draws in a frame, read from the world: the view, the light and surroundings, the meshes
// of every active object in view grouped into batches (one per primitive, detail and texture, each
// instance with its own matrix and colours, so a batch is one instanced draw), the round shadows and the
// texts standing in the world, laid out, and the live particles. The engine side of the renderer: no graphics
// calls, so it is tested headless.
#pragma once

#include <string>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SkyMaterial.h"
#include "engine/render/TextMesh.h"

namespace engine {

class ModelView;
class World;

struct RenderInstance {
    Matrix4x4 model;
    Color color;
    Color emissive;
    // The material's placement of its texture: uv * uvScale + uvOffset.
    Vector2 uvScale{1, 1};
    Vector2 uvOffset;
};

// How finely a round primitive is drawn: things that look small on screen need fewer triangles. Shapes
// with flat faces only (cube, plane) are always Full.
enum class MeshDetail { Full, Low, Tiny };
constexpr int kMeshDetailCount = 3;

struct RenderBatch {
    PrimitiveType mesh = PrimitiveType::Cube;
    MeshDetail detail = MeshDetail::Full;
    std::string texture;
    std::vector<RenderInstance> instances;
};

struct ShadowBlob {
    Vector3 position;  // on the ground
    float radius = 0;
    float opacity = 0;
};

// A text in the world: its plane (its object's position and scale, turned to face the camera: x to the
// screen's right, y up it) and its characters, laid out in that plane at `size` world units per font size.
struct RenderText {
    Matrix4x4 model;
    Color color;
    float size = 0;
    size_t firstGlyph = 0, glyphCount = 0;  // in RenderFrame::glyphs
};

// A particle, drawn as a square facing the camera: its centre in the world, its width and its colour.
// Packed as the renderer's instance data.
struct RenderParticle {
    Vector3 position;
    float size = 0;
    Color color;
};

struct RenderFrame {
    // The view: from the main camera, else from the object tagged "MainCamera" with a default camera's
    // settings, else from a default placement looking down +z; hasCamera says which.
    bool hasCamera = false;
    Matrix4x4 view = Matrix4x4::identity();
    Matrix4x4 projection = Matrix4x4::identity();
    Vector3 cameraPosition;
    Quaternion cameraRotation;
    Color clearColor;

    // The sun: the direction light travels (unit), its colour times intensity; a soft default from
    // above and behind when the scene has no enabled Light.
    Vector3 lightDirection;
    Color lightColor;
    // Surroundings from the scene's RenderSettings, or its defaults.
    Color ambient;
    bool fog = false;
    Color fogColor;
    float fogStart = 0;
    float fogEnd = 0;
    Color skyTop;
    Color skyHorizon;
    SkyPattern skyPattern = SkyPattern::None;
    Color skyPatternColor;

    // Batches in a stable order (by first appearance); empty batches are kept for reuse and skipped.
    // Within a batch the instances run front to back (by the depth of their centres), so a renderer that
    // draws them in order shades fewer pixels that nearer ones cover. Meshes wholly outside the view, or
    // deeper along it than the end of the fog, are left out and counted.
    std::vector<RenderBatch> batches;
    int culled = 0;
    std::vector<ShadowBlob> shadows;
    // Texts in view with something to show, in the world's order, laid out with the world's metrics
    // (TextMeasure); texts wholly outside the view are left out and counted in `culled`.
    std::vector<RenderText> texts;
    std::vector<TextMesh::Glyph> glyphs;
    // The live particles of the world's emitters (not a ModelView's) that are in view and show, in the
    // world's order, by how they blend.
    std::vector<RenderParticle> alphaParticles;
    std::vector<RenderParticle> additiveParticles;

    int instanceCount() const;
};

class RenderScene {
public:
    // Fills `frame` from the world for a screen of that aspect (width over height; <= 0 counts as 1).
    // The frame's vectors keep their storage between calls, so a steady scene allocates nothing.
    // Objects below a ModelView are left out: the UI draws them (GatherModelView).
    static void Gather(World& world, float aspect, RenderFrame& frame);
    // Fills `frame` with the objects below a ModelView, in its own space, for its rectangle of that aspect:
    // its view and projection, its light and ambient, no fog; a shadow lies on its plane y = 0. The
    // frame's other surroundings (clear colour, sky) are left as they were: a ModelView draws neither.
    // Empty when the ModelView is inactive or disabled.
    static void GatherModelView(World& world, const ModelView& view, float aspect, RenderFrame& frame);
};

// Registers the render components for scene data (MeshRenderer, Camera, Light, RenderSettings,
// BlobShadow, BurstEffect, TextMesh). Safe to call more than once.
void RegisterRenderComponents();

}  // namespace engine
