/*
 * Settles the look or place of scenery pieces, once for each piece. The two grass classes share
 * the counter WAY::chon: each reads its parity to pick a side and may then step it, so the order
 * in which pieces start decides their sides. Sky, material and random hue come from
 * engine::Random, and those classes log an error and give up when the settings or renderer they
 * need is absent.
 */
#include "game/track/Scenery.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/data/FieldTable.h"
#include "engine/render/MaterialPropertyBlock.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "game/track/TrackSegments.h"

namespace {

void PlaceAtSide(engine::Transform& t, bool right) {
    t.SetPosition({right ? 3.0f : -3.0f, 0, t.position().z});
}

}  // namespace

void GrassRandom::Start() {
    // The parity is read before the counter moves. From 4, a GrassRandom2 stands at -3 and makes
    // it 5, then a GrassRandom stands at +3 and makes it 6; a second GrassRandom would stand at -3
    // and leave it at 6.
    const bool odd = WAY::chon % 2 != 0;
    PlaceAtSide(*transform(), odd);
    if (odd) ++WAY::chon;
}

void GrassRandom2::Start() {
    const bool odd = WAY::chon % 2 != 0;
    PlaceAtSide(*transform(), odd);
    if (!odd) ++WAY::chon;
}

void changeskybox::Start() {
    // The upper bound is left out, so the draw is 0, 1 or 2.
    const int drawn = engine::Random::Range(0, 3);
    engine::RenderSettings* settings = engine::RenderSettings::Current(engine::World::Current());
    if (!settings) {
        engine::Log::Error("changeskybox on '" + name() + "': the loaded scenes have no RenderSettings");
        return;
    }
    settings->SetSkybox(drawn == 0 ? first : drawn == 1 ? second : third);
}

void changeskybox::BindFields(engine::Fields<changeskybox>& f) {
    f.Field("first", &changeskybox::first)
        .Field("second", &changeskybox::second)
        .Field("third", &changeskybox::third);
}

void randommas::Start() {
    choice_ = engine::Random::Range(0, static_cast<int>(x.size()));
    render_ = GetComponent<engine::MeshRenderer>();
    if (!render_) {
        engine::Log::Error("randommas on '" + name() + "': no MeshRenderer to give a material");
        return;
    }
    render_->SetEnabled(true);
    // With an empty list the renderer is still switched on but keeps its material.
    if (!x.empty()) render_->material = x[static_cast<size_t>(choice_)];
}

void randommas::BindFields(engine::Fields<randommas>& f) {
    f.Field("x", &randommas::x);
}

void MaterialModifier::Awake() {
    engine::Color color = mainColor;
    if (isRandom) {
        float h = 0, s = 0, v = 0;
        engine::Color::RGBToHSV(mainColor, h, s, v);
        color = engine::Color::HSVToRGB(engine::Random::value(), s, v);
        // A random tint is opaque whatever the alpha of mainColor; without isRandom that alpha is
        // passed on.
        color.a = 1;
    }
    auto* renderer = GetComponent<engine::MeshRenderer>();
    if (!renderer) {
        engine::Log::Error("MaterialModifier on '" + name() + "': no MeshRenderer to tint");
        return;
    }
    static const int kColor = engine::MaterialPropertyBlock::PropertyToID("_Color");
    engine::MaterialPropertyBlock block;
    // Read first so that other properties already in the renderer's block survive the write back.
    renderer->GetPropertyBlock(block);
    block.SetColor(kColor, color);
    renderer->SetPropertyBlock(block);
}

void MaterialModifier::BindFields(engine::Fields<MaterialModifier>& f) {
    f.Field("isRandom", &MaterialModifier::isRandom).Field("mainColor", &MaterialModifier::mainColor);
}
