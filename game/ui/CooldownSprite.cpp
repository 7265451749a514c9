/*
 * Turns the bar towards the camera on every update and shows progress through its horizontal
 * scale.
 */
#include "game/ui/CooldownSprite.h"

#include <algorithm>
#include <cmath>

#include "engine/data/FieldTable.h"
#include "engine/math/Quaternion.h"
#include "engine/scene/GameObject.h"

void CooldownSprite::Start() {
    if (engine::GameObject* camera = engine::GameObject::FindWithTag("MainCamera"))
        mainCamera = camera->transform();
}

void CooldownSprite::Update() {
    if (!mainCamera) return;
    const engine::Vector3 toCamera = mainCamera->position() - transform()->position();
    // At the camera's exact position there is no direction to look along, so the old rotation
    // stays.
    if (toCamera.sqrMagnitude() > 0) transform()->SetRotation(engine::Quaternion::LookRotation(toCamera));
}

void CooldownSprite::SetValue(float fraction) {
    if (!cooldownBar) return;
    // NaN would pass through clamp unchanged, so it becomes 0; 1.4 becomes 1.
    const float shown = std::isnan(fraction) ? 0 : std::clamp(fraction, 0.0f, 1.0f);
    const engine::Vector3 scale = cooldownBar->localScale();
    cooldownBar->SetLocalScale({shown, 1, scale.z});
}

void CooldownSprite::BindFields(engine::Fields<CooldownSprite>& f) {
    f.Field("cooldownBar", &CooldownSprite::cooldownBar).Field("background", &CooldownSprite::background);
}
