// Field tables and registration of the render components, and the camera's matrices.
#include "engine/data/ComponentRegistration.h"
#include "engine/data/FieldTable.h"
#include "engine/math/Mathf.h"
#include "engine/render/BlobShadow.h"
#include "engine/render/BurstEffect.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/RenderScene.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/TextMesh.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"

namespace engine {

// The strings are the keys of the scene data and the member pointers say where each value lives,
// so a member can be renamed freely while a changed string no longer matches existing data.
void Material::BindFields(Fields<Material>& f) {
    f.Field("color", &Material::color)
        .Field("texture", &Material::texture)
        .Field("emissive", &Material::emissive)
        .Field("textureScale", &Material::textureScale)
        .Field("textureOffset", &Material::textureOffset)
        .Field("emissionStrength", &Material::emissionStrength);
}

void SkyMaterial::BindFields(Fields<SkyMaterial>& f) {
    f.Field("topColor", &SkyMaterial::topColor)
        .Field("horizonColor", &SkyMaterial::horizonColor)
        .Field("pattern", &SkyMaterial::pattern)
        .Field("patternColor", &SkyMaterial::patternColor);
}

void MeshRenderer::BindFields(Fields<MeshRenderer>& f) {
    f.Field("mesh", &MeshRenderer::mesh).Field("material", &MeshRenderer::material);
}

namespace {
// Looked up once at program start, so drawing compares ints instead of strings. The name list is a
// static inside PropertyToID, built on first use, so this works whatever order the source files
// are initialised in.
const int kMainTexture = MaterialPropertyBlock::PropertyToID("_MainTex");
const int kMainColor = MaterialPropertyBlock::PropertyToID("_Color");
const int kEmissionColor = MaterialPropertyBlock::PropertyToID("_EmissionColor");
}  // namespace

// The reference points into the block or the material, so it must not be kept across a change to
// either. An override set to an empty name still counts as set and hides the material's texture.
const std::string& MeshRenderer::drawnTexture() const {
    const std::string* texture = block_.GetTexture(kMainTexture);
    return texture ? *texture : material.texture;
}

// An override replaces the material's colour; the two are not multiplied.
Color MeshRenderer::drawnColor() const {
    return block_.GetColor(kMainColor).value_or(material.color);
}

Color MeshRenderer::drawnEmissive() const {
    // The strength scales an overriding glow as well, and the alpha is left alone: red 0.5 at
    // strength 2 gives 1. Nothing is clamped here.
    const Color glow = block_.GetColor(kEmissionColor).value_or(material.emissive);
    const float k = material.emissionStrength;
    return {glow.r * k, glow.g * k, glow.b * k, glow.a};
}

void Camera::BindFields(Fields<Camera>& f) {
    f.Field("fieldOfView", &Camera::fieldOfView)
        .Field("nearClipPlane", &Camera::nearClipPlane)
        .Field("farClipPlane", &Camera::farClipPlane)
        .Field("backgroundColor", &Camera::backgroundColor);
}

void Light::BindFields(Fields<Light>& f) {
    f.Field("color", &Light::color).Field("intensity", &Light::intensity);
}

void RenderSettings::BindFields(Fields<RenderSettings>& f) {
    f.Field("ambientLight", &RenderSettings::ambientLight)
        .Field("fog", &RenderSettings::fog)
        .Field("fogColor", &RenderSettings::fogColor)
        .Field("fogStartDistance", &RenderSettings::fogStartDistance)
        .Field("fogEndDistance", &RenderSettings::fogEndDistance)
        .Field("skyTopColor", &RenderSettings::skyTopColor)
        .Field("skyHorizonColor", &RenderSettings::skyHorizonColor)
        .Field("skyPattern", &RenderSettings::skyPattern)
        .Field("skyPatternColor", &RenderSettings::skyPatternColor);
}

// The first match in the world's object order wins, and the scan runs again at each call, so
// switching an object or its settings off takes effect at the next one. Null when no active object
// has enabled settings.
RenderSettings* RenderSettings::Current(World& world) {
    for (const auto& object : world.objects()) {
        if (!object->activeInHierarchy()) continue;
        if (auto* s = object->GetComponent<RenderSettings>(); s && s->enabled()) return s;
    }
    return nullptr;
}

void RenderSettings::SetSkybox(const SkyMaterial& sky) {
    skyTopColor = sky.topColor;
    skyHorizonColor = sky.horizonColor;
    skyPattern = sky.pattern;
    skyPatternColor = sky.patternColor;
    // Fog takes the horizon's colour so that distant things fade into the sky behind them. This
    // overwrites an earlier fogColor, so a different one has to be set after this call; the fog
    // switch and distances stay as they are.
    fogColor = sky.horizonColor;
}

void BlobShadow::BindFields(Fields<BlobShadow>& f) {
    f.Field("radius", &BlobShadow::radius)
        .Field("opacity", &BlobShadow::opacity)
        .Field("maxDistance", &BlobShadow::maxDistance);
}

// One pass serves both rules: a tagged camera returns at once, while the first untagged one is
// only remembered. With an untagged camera before a tagged one, the tagged one is still returned.
Camera* Camera::main() {
    Camera* first = nullptr;
    for (const auto& object : World::Current().objects()) {
        if (!object->activeInHierarchy()) continue;
        Camera* camera = object->GetComponent<Camera>();
        if (!camera || !camera->enabled()) continue;
        if (object->tag() == "MainCamera") return camera;
        if (!first) first = camera;
    }
    return first;
}

Matrix4x4 Camera::WorldToCamera(const Transform& eye) {
    // The object's own scale is left out, as it would stretch or shrink the whole view.
    const Matrix4x4 placement = Matrix4x4::TRS(eye.position(), eye.rotation(), Vector3::one());
    // The inverse applies first, then the flip of z: a point 5 units ahead of the eye is at z = 5
    // in its space and ends at -5.
    return Matrix4x4::Scale({1, 1, -1}) * placement.inverse();
}

Matrix4x4 Camera::Projection(float fov, float nearClip, float farClip, float aspect) {
    // A fresh Camera supplies the fallbacks, so they follow the initialisers in the class.
    const Camera defaults;
    if (!(fov >= 1 && fov <= 179)) fov = defaults.fieldOfView;
    // Both planes are replaced together, since one default beside a given value could leave far
    // below near: near 0 with far 1000 becomes 0.3 and 400. Written as negated comparisons so that
    // NaN falls back too.
    if (!(nearClip > 0) || !(farClip > nearClip)) {
        nearClip = defaults.nearClipPlane;
        farClip = defaults.farClipPlane;
    }
    // A screen of no height or width has no usable ratio; 1 keeps the projection finite.
    if (!(aspect > 0)) aspect = 1;
    return Matrix4x4::Perspective(fov, aspect, nearClip, farClip);
}

Matrix4x4 Camera::worldToCameraMatrix() const {
    return WorldToCamera(*transform());
}

Matrix4x4 Camera::projectionMatrix(float aspect) const {
    return Projection(fieldOfView, nearClipPlane, farClipPlane, aspect);
}

// A component type added to this module needs a line here as well as its field table. Material has
// none because it is a plain struct, reached through MeshRenderer's "material" field.
void RegisterRenderComponents() {
    ComponentType::Register<MeshRenderer>("MeshRenderer");
    ComponentType::Register<Camera>("Camera");
    ComponentType::Register<Light>("Light");
    ComponentType::Register<RenderSettings>("RenderSettings");
    ComponentType::Register<BlobShadow>("BlobShadow");
    ComponentType::Register<BurstEffect>("BurstEffect");
    ComponentType::Register<TextMesh>("TextMesh");
}

}  // namespace engine
