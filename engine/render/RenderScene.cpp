// Reads the world into a RenderFrame.
#include "engine/render/RenderScene.h"

#include <algorithm>

#include "engine/math/Mathf.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/render/BlobShadow.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/RenderSettings.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"

namespace engine {

namespace {

// A shadow shrinks and fades as its object rises above the ground, down to this share at this height.
constexpr float kShadowFadeHeight = 6;
constexpr float kShadowMinShare = 0.4f;

RenderBatch& BatchFor(RenderFrame& frame, PrimitiveType mesh, const std::string& texture) {
    for (RenderBatch& b : frame.batches)
        if (b.mesh == mesh && b.texture == texture) return b;
    RenderBatch& b = frame.batches.emplace_back();
    b.mesh = mesh;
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
    } else {
        // Behind and above the start of a track, looking along it.
        frame.cameraPosition = {0, 3, -6};
        const Matrix4x4 placement =
            Matrix4x4::TRS(frame.cameraPosition, Quaternion::Euler({15, 0, 0}), Vector3::one());
        frame.view = Matrix4x4::Scale({1, 1, -1}) * placement.inverse();
    }
    frame.projection =
        Camera::Projection(settings.fieldOfView, settings.nearClipPlane, settings.farClipPlane, aspect);
    frame.clearColor = settings.backgroundColor;
}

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
    const RenderSettings* settings = nullptr;
    const Light* light = nullptr;
    for (RenderBatch& b : frame.batches)
        b.instances.clear();
    frame.shadows.clear();

    for (const auto& object : world.objects()) {
        if (!object->activeInHierarchy()) continue;
        for (const MeshRenderer* renderer : object->GetComponents<MeshRenderer>()) {
            if (!renderer->enabled()) continue;
            RenderBatch& batch = BatchFor(frame, renderer->mesh, renderer->material.texture);
            batch.instances.push_back({object->transform()->localToWorldMatrix(), renderer->material.color,
                                       renderer->material.emissive});
        }
        if (const auto* s = object->GetComponent<RenderSettings>(); s && s->enabled()) settings = s;
        if (const auto* l = object->GetComponent<Light>(); l && l->enabled() && !light) light = l;
        if (const auto* blob = object->GetComponent<BlobShadow>(); blob && blob->enabled()) {
            PhysicsSystem& physics = world.Get<PhysicsSystem>();
            const Vector3 from = object->transform()->position() + Vector3{0, 0.1f, 0};
            RaycastHit hit;
            if (!physics.Raycast(from, Vector3::down(), blob->maxDistance, hit)) continue;
            const float height = std::max(0.0f, hit.distance - 0.1f);
            const float share = Mathf::Lerp(1.0f, kShadowMinShare, height / kShadowFadeHeight);
            frame.shadows.push_back({hit.point, blob->radius * share, Mathf::Clamp01(blob->opacity) * share});
        }
    }

    const RenderSettings& s = settings ? *settings : defaults;
    frame.ambient = s.ambientLight;
    frame.fog = s.fog && s.fogEndDistance > s.fogStartDistance;
    frame.fogColor = s.fogColor;
    frame.fogStart = s.fogStartDistance;
    frame.fogEnd = s.fogEndDistance;
    frame.skyTop = s.skyTopColor;
    frame.skyHorizon = s.skyHorizonColor;
    if (light) {
        frame.lightDirection = light->transform()->forward().normalized();
        frame.lightColor = light->color * light->intensity;
    } else {
        frame.lightDirection = Vector3{0.35f, -0.8f, 0.5f}.normalized();
        frame.lightColor = Color(0.9f, 0.88f, 0.82f, 1);
    }
}

}  // namespace engine
