// How scenery and effects leave and come back: a countdown that retires its object, and a placement
// stored in the scene that the object takes again whenever it is enabled.
#pragma once

#include <array>
#include <utility>

#include "engine/data/FieldsFwd.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"
#include "engine/sequence/Coroutine.h"

// Retires its object timeDestroy seconds (game time) after each enabling; disabling cancels the count.
class AutoDestructor : public engine::Component {
public:
    enum class TypeDestroy { Disable = 0, PutToPool = 1, Destroy = 2 };

    void OnEnable() override;
    void OnDisable() override;
    // Back to the pool (with isPutToPool or PutToPool), else deactivated or destroyed.
    void AutoDestroy();

    static void BindFields(engine::Fields<AutoDestructor>& f);

private:
    engine::Coroutine Countdown();

    float timeDestroy_ = 1.5f;
    bool isPutToPool_ = true;
    TypeDestroy typeDestroy_ = TypeDestroy::Disable;
};

constexpr auto EnumNames(AutoDestructor::TypeDestroy) {
    using T = AutoDestructor::TypeDestroy;
    return std::array{std::pair{T::Disable, "Disable"}, std::pair{T::PutToPool, "PutToPool"},
                      std::pair{T::Destroy, "Destroy"}};
}

// A stored placement: local (isLocally) or world position and rotation, and the local scale.
class PresetPositioner : public engine::Component {
public:
    engine::Vector3 presetPosition;
    engine::Quaternion presetRotation{0, 0, 0, 0};
    engine::Vector3 presetScale;
    bool canSet = false;  // take the placement at every enabling
    bool isLocally = true;

    void OnEnable() override;
    // Puts the object at the stored placement.
    void ResetPosition();
    // Stores the object's current placement.
    void SetPosition();

    static void BindFields(engine::Fields<PresetPositioner>& f);
};
