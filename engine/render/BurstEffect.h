// A one-shot effect made of meshes, such as a coin's sparkle: each time its object becomes active it
// swells to `growth` times its size over the first part of `duration`, shrinks to nothing over the rest,
// then puts its size back and deactivates its object, ready to play again. Runs in game time.
#pragma once

#include "engine/data/FieldsFwd.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"

namespace engine {

class BurstEffect final : public Component {
public:
    float duration = 0.35f;  // seconds; 0 or less ends it at the first frame
    float growth = 1.6f;     // size at the peak, as a multiple of its own

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    static void BindFields(Fields<BurstEffect>& f);

private:
    Vector3 size_ = Vector3::one();
    float elapsed_ = 0;
};

}  // namespace engine
