// Reads the world into a RenderFrame.
#include "engine/render/RenderScene.h"

#include <algorithm>
#include <limits>

#include "engine/math/Mathf.h"
#include "engine/particles/ParticleEmitter.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/render/BlobShadow.h"
#include "engine/render/Camera.h"
#include "engine/render/GlyphMetrics.h"
#include "engine/render/Light.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/ViewVolume.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "engine/ui/ModelView.h"
#include "engine/ui/UiSystem.h"

namespace engine {

namespace {

// A shadow shrinks and fades as its object rises above the ground, down to this share at this height.
constexpr float kShadowFadeHeight = 6;
constexpr float kShadowMinShare = 0.4f;

// The radius of the sphere around each unit primitive (see MeshRenderer.h for their sizes).
float BoundingRadius(PrimitiveType mesh) {
    switch (mesh) {
        case PrimitiveType::Cube:
            return 0.8660254f;  // half the diagonal of the unit cube
        case PrimitiveType::Sphere:
            return 0.5f;
        case PrimitiveType::Capsule:
            return 1.0f;
        case PrimitiveType::Cylinder:
        case PrimitiveType::Cone:
        case PrimitiveType::Plane:
            return 0.70710678f;
    }
    return 1.0f;
}

bool HasRoundFaces(PrimitiveType mesh) {
    return mesh != PrimitiveType::Cube && mesh != PrimitiveType::Plane;
}

// A round shape whose outline's radius on screen is under these shares of half the screen's height (about 19
// and 7 pixels of a 960-pixel window) is drawn with the low-detail and the tiny mesh.
constexpr float kLowDetailShare = 0.04f;
constexpr float kTinyDetailShare = 0.015f;

MeshDetail DetailFor(float screenShare) {
    if (screenShare >= kLowDetailShare) return MeshDetail::Full;
    return screenShare >= kTinyDetailShare ? MeshDetail::Low : MeshDetail::Tiny;
}

float AxisLength(const Matrix4x4& model, int axis) {
    return Vector3{model.m(0, axis), model.m(1, axis), model.m(2, axis)}.magnitude();
}

// The largest stretch of the matrix's axes: a unit sphere maps inside a sphere of that radius.
float LargestScale(const Matrix4x4& model) {
    return std::max({AxisLength(model, 0), AxisLength(model, 1), AxisLength(model, 2)});
}

// The radius of the round outline whose segments show: the lathed shapes (cylinder, cone, capsule) turn
// about their y axis, so a tall thin trunk is as coarse as its girth allows.
float RoundRadius(PrimitiveType mesh, const Matrix4x4& model) {
    if (mesh == PrimitiveType::Sphere) return 0.5f * LargestScale(model);
    return 0.5f * std::max(AxisLength(model, 0), AxisLength(model, 2));
}

float DepthOf(const RenderInstance& instance, const ViewVolume& volume) {
    return volume.Depth({instance.model.m(0, 3), instance.model.m(1, 3), instance.model.m(2, 3)});
}

// An insertion sort: stable, so equally deep instances keep the world's order, and without the scratch
// memory of a stable merge sort. The world lists a level's objects mostly along the track, so the
// instances arrive nearly sorted.
void SortFrontToBack(std::vector<RenderInstance>& instances, const ViewVolume& volume) {
    for (size_t i = 1; i < instances.size(); ++i) {
        const float depth = DepthOf(instances[i], volume);
        if (!(DepthOf(instances[i - 1], volume) > depth)) continue;
        const RenderInstance moving = instances[i];
        size_t j = i;
        for (; j > 0 && DepthOf(instances[j - 1], volume) > depth; --j)
            instances[j] = instances[j - 1];
        instances[j] = moving;
    }
}

RenderBatch& BatchFor(RenderFrame& frame, PrimitiveType mesh, MeshDetail detail, const std::string& texture) {
    for (RenderBatch& b : frame.batches)
        if (b.mesh == mesh && b.detail == detail && b.texture == texture) return b;
    RenderBatch& b = frame.batches.emplace_back();
    b.mesh = mesh;
    b.detail = detail;
    b.texture = texture;
    return b;
}

void PlaceView(float aspect, RenderFrame& frame) {
    const Camera defaults;
    Camera* camera = Camera::main();
    const Transform* eye = camera ? camera->transform() : nullptr;
    if (!eye)
        if (GameObject* tagged = GameObject::FindWithTag("MainCamera")) eye = tagged->transform();
    frame.hasCamera = eye != nullptr;
    const Camera& settings = camera ? *camera : defaults;
    if (eye) {
        frame.view = Camera::WorldToCamera(*eye);
        frame.cameraPosition = eye->position();
        frame.cameraRotation = eye->rotation();
    } else {
        // Behind and above the start of a track, looking along it.
        frame.cameraPosition = {0, 3, -6};
        frame.cameraRotation = Quaternion::Euler({15, 0, 0});
        const Matrix4x4 placement =
            Matrix4x4::TRS(frame.cameraPosition, frame.cameraRotation, Vector3::one());
        frame.view = Matrix4x4::Scale({1, 1, -1}) * placement.inverse();
    }
    frame.projection =
        Camera::Projection(settings.fieldOfView, settings.nearClipPlane, settings.farClipPlane, aspect);
    frame.clearColor = settings.backgroundColor;
}

// A shadow shrinks and fades with the height of its object above the ground at `point`.
void AddShadow(const BlobShadow& blob, Vector3 point, float height, RenderFrame& frame) {
    const float share = Mathf::Lerp(1.0f, kShadowMinShare, std::max(0.0f, height) / kShadowFadeHeight);
    frame.shadows.push_back({point, blob.radius * share, Mathf::Clamp01(blob.opacity) * share});
}

// A text at `position` with `scale`, in the space the frame's view looks at.
void AddText(const TextMesh& mesh, Vector3 position, Vector3 scale, const GlyphMetrics& metrics,
             const ViewVolume& volume, RenderFrame& frame) {
    if (mesh.text.empty() || !(mesh.characterSize > 0) || mesh.color.a <= 0) return;
    const size_t first = frame.glyphs.size();
    const Rect box = mesh.Layout(metrics, &frame.glyphs);
    const size_t count = frame.glyphs.size() - first;
    if (count == 0) return;
    const Matrix4x4 model = Matrix4x4::TRS(position, frame.cameraRotation, scale);
    // Glyphs reach a little past the box (descenders, overhangs): a sphere a quarter larger holds them.
    const Vector2 middle = box.center();
    const Vector3 centre = model.MultiplyPoint3x4({middle.x, middle.y, 0});
    const float radius = 1.25f * 0.5f * Vector2{box.width, box.height}.magnitude() * LargestScale(model);
    if (!volume.Sees(centre, radius)) {
        frame.glyphs.resize(first);
        ++frame.culled;
        return;
    }
    frame.texts.push_back({model, mesh.color, mesh.characterSize, first, count});
}

// Where a gathering reads its objects' places: the world, or the own space of a ModelView, whose ground
// is its plane y = 0 (a preview stands on no collider).
class Space {
public:
    explicit Space(World& world, const ModelView* view = nullptr) : world_(world), view_(view) {}

    Matrix4x4 ModelOf(const Transform& t) const {
        return view_ ? view_->LocalMatrixOf(t) : t.localToWorldMatrix();
    }

    void AddText(const TextMesh& mesh, const GlyphMetrics& metrics, const ViewVolume& volume,
                 RenderFrame& frame) const {
        const Transform& place = *mesh.transform();
        if (!view_)
            return engine::AddText(mesh, place.position(), place.lossyScale(), metrics, volume, frame);
        const Matrix4x4 model = ModelOf(place);
        engine::AddText(mesh, Translation(model),
                        {AxisLength(model, 0), AxisLength(model, 1), AxisLength(model, 2)}, metrics, volume,
                        frame);
    }

    // Where a ray straight down from the object meets the ground within its reach.
    void AddShadow(const BlobShadow& blob, RenderFrame& frame) const {
        if (view_) {
            const Vector3 at = Translation(ModelOf(*blob.transform()));
            if (at.y >= 0 && at.y <= blob.maxDistance) engine::AddShadow(blob, {at.x, 0, at.z}, at.y, frame);
            return;
        }
        const Vector3 from = blob.transform()->position() + Vector3{0, 0.1f, 0};
        RaycastHit hit;
        if (world_.Get<PhysicsSystem>().Raycast(from, Vector3::down(), blob.maxDistance, hit))
            engine::AddShadow(blob, hit.point, hit.distance - 0.1f, frame);
    }

    // Particles are drawn in the world only: a ModelView's preview has none.
    bool HoldsParticles() const { return view_ == nullptr; }

private:
    static Vector3 Translation(const Matrix4x4& m) { return {m.m(0, 3), m.m(1, 3), m.m(2, 3)}; }

    World& world_;
    const ModelView* view_;
};

// Empties the frame's lists, keeping their storage.
void Clear(RenderFrame& frame) {
    for (RenderBatch& b : frame.batches)
        b.instances.clear();
    frame.shadows.clear();
    frame.texts.clear();
    frame.glyphs.clear();
    frame.alphaParticles.clear();
    frame.additiveParticles.clear();
    frame.culled = 0;
}

// An emitter's live particles that are in view and not wholly clear.
void AddParticles(const ParticleEmitter& emitter, const ViewVolume& volume, RenderFrame& frame) {
    std::vector<RenderParticle>& out =
        emitter.blend == ParticleBlend::Additive ? frame.additiveParticles : frame.alphaParticles;
    for (int i = 0; i < emitter.particleCount(); ++i) {
        const Particle& p = emitter.particle(i);
        const float size = emitter.SizeOf(p);
        const Color color = emitter.ColorOf(p);
        if (!(size > 0) || color.a <= 0) continue;
        const Vector3 at = emitter.WorldPosition(p);
        if (volume.Sees(at, size * 0.5f)) out.push_back({at, size, color});
    }
}

// What the object's enabled components draw: meshes in view into their batches, shadows, texts and
// particles; the first enabled Light it holds goes to `light` when that is still empty.
void AddObject(const GameObject& object, const Space& space, const ViewVolume& volume,
               const GlyphMetrics& metrics, RenderFrame& frame, const Light*& light) {
    // One pass over the components, without the lists GetComponents would make.
    for (const auto& component : object.components()) {
        if (!component->enabled()) continue;
        if (const auto* renderer = dynamic_cast<const MeshRenderer*>(component.get())) {
            const Matrix4x4 model = space.ModelOf(*object.transform());
            const Vector3 centre{model.m(0, 3), model.m(1, 3), model.m(2, 3)};
            const float radius = BoundingRadius(renderer->mesh) * LargestScale(model);
            if (!volume.Sees(centre, radius)) {
                ++frame.culled;
                continue;
            }
            const MeshDetail detail =
                HasRoundFaces(renderer->mesh)
                    ? DetailFor(volume.ScreenShare(centre, RoundRadius(renderer->mesh, model)))
                    : MeshDetail::Full;
            BatchFor(frame, renderer->mesh, detail, renderer->drawnTexture())
                .instances.push_back({model, renderer->drawnColor(), renderer->drawnEmissive(),
                                      renderer->material.textureScale, renderer->material.textureOffset});
        } else if (const auto* l = dynamic_cast<const Light*>(component.get())) {
            if (!light) light = l;
        } else if (const auto* blob = dynamic_cast<const BlobShadow*>(component.get())) {
            space.AddShadow(*blob, frame);
        } else if (const auto* text = dynamic_cast<const TextMesh*>(component.get())) {
            space.AddText(*text, metrics, volume, frame);
        } else if (const auto* emitter = dynamic_cast<const ParticleEmitter*>(component.get())) {
            if (space.HoldsParticles()) AddParticles(*emitter, volume, frame);
        }
    }
}

void SortBatches(RenderFrame& frame, const ViewVolume& volume) {
    for (RenderBatch& b : frame.batches)
        SortFrontToBack(b.instances, volume);
}

// Whether the object lies below one of the views (which draw it in the UI).
bool BelowModelView(const GameObject& object, const std::vector<Ref<ModelView>>& views) {
    if (views.empty()) return false;
    for (const Transform* t = object.transform()->parent(); t; t = t->parent())
        for (const Ref<ModelView>& view : views)
            if (const ModelView* v = view.get(); v && v->transform() == t) return true;
    return false;
}

// A ModelView's objects, its own children first and the rest in hierarchy order.
void AddTree(const Transform& parent, const Space& space, const ViewVolume& volume,
             const GlyphMetrics& metrics, RenderFrame& frame, const Light*& light) {
    for (const Transform* child : parent.children()) {
        const GameObject& object = *child->gameObject();
        if (!object.activeInHierarchy()) continue;
        AddObject(object, space, volume, metrics, frame, light);
        AddTree(*child, space, volume, metrics, frame, light);
    }
}

constexpr Color kDefaultSunColor{0.9f, 0.88f, 0.82f, 1};

}  // namespace

int RenderFrame::instanceCount() const {
    int n = 0;
    for (const RenderBatch& b : batches)
        n += static_cast<int>(b.instances.size());
    return n;
}

void RenderScene::Gather(World& world, float aspect, RenderFrame& frame) {
    PlaceView(aspect, frame);

    const RenderSettings defaults;
    const Light* light = nullptr;
    Clear(frame);
    const GlyphMetrics& metrics = world.Get<TextMeasure>().metrics();
    // The scene's fog decides how far one sees, so read it before the meshes.
    const RenderSettings* settings = RenderSettings::Current(world);
    const RenderSettings& s = settings ? *settings : defaults;
    const bool fog = s.fog && s.fogEndDistance > s.fogStartDistance;
    const ViewVolume volume(frame.view, frame.projection,
                            fog ? s.fogEndDistance : std::numeric_limits<float>::infinity());

    const std::vector<Ref<ModelView>>& views = world.Get<UiSystem>().ModelViews();
    const Space space(world);
    for (const auto& object : world.objects()) {
        if (!object->activeInHierarchy() || object->asleep() || BelowModelView(*object, views)) continue;
        AddObject(*object, space, volume, metrics, frame, light);
    }
    SortBatches(frame, volume);

    frame.ambient = s.ambientLight;
    frame.fog = fog;
    frame.fogColor = s.fogColor;
    frame.fogStart = s.fogStartDistance;
    frame.fogEnd = s.fogEndDistance;
    // Nothing is drawn past the fog's end, so the screen there, below the horizon, is the fog itself and
    // not the camera's background: else a dusky level shows a pale band between its road and its sky.
    if (settings && fog) frame.clearColor = s.fogColor;
    frame.skyTop = s.skyTopColor;
    frame.skyHorizon = s.skyHorizonColor;
    frame.skyPattern = s.skyPattern;
    frame.skyPatternColor = s.skyPatternColor;
    if (light) {
        frame.lightDirection = light->transform()->forward().normalized();
        frame.lightColor = light->color * light->intensity;
    } else {
        frame.lightDirection = Vector3{0.35f, -0.8f, 0.5f}.normalized();
        frame.lightColor = kDefaultSunColor;
    }
}

void RenderScene::GatherModelView(World& world, const ModelView& view, float aspect, RenderFrame& frame) {
    Clear(frame);
    const Camera defaults;
    frame.hasCamera = true;
    frame.view = view.viewMatrix();
    frame.projection =
        Camera::Projection(view.fieldOfView, defaults.nearClipPlane, defaults.farClipPlane, aspect);
    frame.cameraPosition = view.cameraPosition;
    frame.cameraRotation = Quaternion::LookRotation(view.cameraTarget - view.cameraPosition);
    frame.fog = false;
    const Vector3 light = view.lightDirection.normalized();
    frame.lightDirection = light.sqrMagnitude() > 0 ? light : ModelView::kDefaultLightDirection.normalized();
    frame.lightColor = kDefaultSunColor;
    frame.ambient = view.ambient;
    if (!view.isActiveAndEnabled()) return;

    const ViewVolume volume(frame.view, frame.projection, std::numeric_limits<float>::infinity());
    const Space space(world, &view);
    const Light* ignored = nullptr;  // the view brings its own light
    AddTree(*view.transform(), space, volume, world.Get<TextMeasure>().metrics(), frame, ignored);
    SortBatches(frame, volume);
}

}  // namespace engine
