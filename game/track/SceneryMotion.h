// Scenery that moves: a texture that scrolls (water, a conveyor), a material value swept between two
// bounds (a glow that pulses), an object that turns, and a random integer for an animator (which of a
// prop's idle moves plays next).
#pragma once

#include <memory>
#include <string>

#include "engine/animation/StateMachineBehaviour.h"
#include "engine/data/FieldsFwd.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/object/Ref.h"
#include "engine/scene/Component.h"
#include "engine/tween/TweenSystem.h"

namespace engine {
class MeshRenderer;
struct Material;
}  // namespace engine

// Moves the offset of a texture of its renderer's material by `scrollSpeed` per second.
class AutoScrollUV : public engine::Component {
public:
    int targetMaterialSlot = 0;
    std::string propertyName = "_MainTex";
    engine::Vector2 scrollSpeed;

    void Start() override;
    void Update() override;

    static void BindFields(engine::Fields<AutoScrollUV>& f);

private:
    engine::Ref<engine::MeshRenderer> rend_;
    engine::Vector2 offset_;
};

// Sweeps a float of its renderer's material between valueMin and valueMax by `speed` a frame, turning
// at each bound.
class MaterialValueModifier : public engine::Component {
public:
    int targetMaterialSlot = 0;
    std::string propertyName = "_MainTex";
    float valueMin = 0, valueMax = 0;
    float speed = 0.1f;

    void Start() override;
    void Update() override;

    static void BindFields(engine::Fields<MaterialValueModifier>& f);

private:
    engine::Ref<engine::MeshRenderer> rend_;
    float value_ = 0;
};

// Turns its object by rotationSpeed degrees a second about each axis.
class Spinner : public engine::Component {
public:
    void OnEnable() override;
    void Update() override;

    static void BindFields(engine::Fields<Spinner>& f);

private:
    engine::Vector3 rotationSpeed_{0, 120, 0};
    engine::Vector3 lastEulerAngles_;
};

// An animator state's behaviour: a share of the way into the state (in real time), sets an integer
// parameter to a random value of [minValue, maxValue] and pulls a trigger, unless the parameter holds
// stopValue or the machine has been left since.
class AutoRandomValue : public engine::StateMachineBehaviour {
public:
    std::string valueParameter;
    int minValue = 0, maxValue = 0;
    int stopValue = 0;
    std::string transitionParameter;  // empty: no trigger
    float percentCompleteBeforeCallTrigger = 0;

    void OnStateEnter(engine::Animator& animator, const engine::AnimatorStateInfo& state,
                      int layerIndex) override;
    void OnStateMachineExit(engine::Animator& animator, int layerIndex) override;

    static void BindFields(engine::Fields<AutoRandomValue>& f);

private:
    // Tells a pending draw whether its behaviour still exists; every copy has its own.
    struct Life {
        std::shared_ptr<char> token = std::make_shared<char>();
        Life() = default;
        Life(const Life&) : Life() {}
        Life& operator=(const Life&) { return *this; }
    };

    // The draw's call, kept once it has run so that the next entry makes it again in place; every copy
    // has its own, and it goes with its behaviour.
    struct KeptCall {
        engine::TweenHandle handle;
        KeptCall() = default;
        KeptCall(const KeptCall&) {}
        KeptCall& operator=(const KeptCall&) { return *this; }
        ~KeptCall() { handle.Kill(); }
    };

    void Draw(engine::Animator& animator);

    bool shouldStop_ = false;
    Life life_;
    KeptCall call_;
};
