// A small progress bar standing in the world (over a character or a pick-up), always facing the camera.
// The bar is drawn by its transform's width: a fraction of 1 shows that share of it.
#pragma once

#include "engine/data/FieldsFwd.h"
#include "engine/object/Ref.h"
#include "engine/scene/Component.h"
#include "engine/scene/Transform.h"

class CooldownSprite : public engine::Component {
public:
    engine::Ref<engine::Transform> cooldownBar;
    engine::Ref<engine::Transform> background;
    // The main camera (tagged "MainCamera"), taken at the first activation.
    engine::Ref<engine::Transform> mainCamera;

    void Start() override;
    // Turns to look along the line from itself to the camera.
    void Update() override;
    // Sizes the bar to (fraction, 1), the fraction kept within 0..1.
    void SetValue(float fraction);

    static void BindFields(engine::Fields<CooldownSprite>& f);
};
