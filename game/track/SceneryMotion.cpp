/*
 * Drives a scrolled texture offset, a swept material float, a turning object and a delayed random
 * integer for an animator. The two material classes fetch their renderer and starting value in
 * Start through a shared helper; an empty renderer reference marks failure and makes their Update
 * return at once. They and the spinner keep the running value in the component and write it out
 * every frame. The animator behaviour follows events instead: entering a state schedules a draw,
 * and leaving the state machine raises a flag that the draw checks when it runs.
 */
#include "game/track/SceneryMotion.h"

#include <functional>

#include "engine/animation/Animator.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/data/FieldTable.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"
#include "engine/tween/Tweens.h"

namespace {

// The material of that slot of the component's own renderer; nullptr (logged, naming the component and
// what is missing, and `renderer` emptied) when there is none.
engine::Material* OwnMaterial(const engine::Component& c, std::string_view kind, int slot,
                              engine::Ref<engine::MeshRenderer>& renderer) {
    renderer = c.GetComponent<engine::MeshRenderer>();
    engine::Material* material = renderer ? renderer->materialAt(slot) : nullptr;
    if (!material) {
        engine::Log::Error(std::string(kind) + " on '" + c.name() + "': " +
                           (renderer ? "no material at slot " + std::to_string(slot) : "no MeshRenderer"));
        // Emptied after the message, which still needs it to tell a missing renderer from an empty
        // slot.
        renderer = nullptr;
    }
    return material;
}

}  // namespace

void AutoScrollUV::Start() {
    engine::Material* material = OwnMaterial(*this, "AutoScrollUV", targetMaterialSlot, rend_);
    if (!material) return;
    // Scrolling goes on from the offset the material already has, not from zero.
    if (const auto offset = material->GetTextureOffset(propertyName)) {
        offset_ = *offset;
        return;
    }
    engine::Log::Error("AutoScrollUV on '" + name() + "': the material has no texture '" + propertyName +
                       "'");
    rend_ = nullptr;
}

void AutoScrollUV::Update() {
    if (!rend_) return;
    // Scaled by the frame time: a speed of 0.2 moves the offset by 0.1 in half a second, whatever
    // the frame rate.
    offset_ += scrollSpeed * engine::Time::deltaTime();
    rend_->materialAt(targetMaterialSlot)->SetTextureOffset(propertyName, offset_);
}

void AutoScrollUV::BindFields(engine::Fields<AutoScrollUV>& f) {
    f.Field("targetMaterialSlot", &AutoScrollUV::targetMaterialSlot)
        .Field("propertyName", &AutoScrollUV::propertyName)
        .Field("scrollSpeed", &AutoScrollUV::scrollSpeed);
}

void MaterialValueModifier::Start() {
    engine::Material* material = OwnMaterial(*this, "MaterialValueModifier", targetMaterialSlot, rend_);
    if (!material) return;
    if (const auto value = material->GetFloat(propertyName)) {
        value_ = *value;
        return;
    }
    engine::Log::Error("MaterialValueModifier on '" + name() + "': the material has no float '" +
                       propertyName + "'");
    rend_ = nullptr;
}

void MaterialValueModifier::Update() {
    if (!rend_) return;
    // A step a frame, whatever the frame's length.
    float v = value_ + speed;
    // The sign of `speed` is the direction of the sweep. A value past a bound is put on the bound,
    // so the reversed step leads back inside: with bounds 0 and 1 and speed 0.1, 0.95 would become
    // 1.05, is held at 1, and is 0.9 a frame later.
    if (v < valueMin) {
        speed = -speed;
        v = valueMin;
    } else if (v > valueMax) {
        speed = -speed;
        v = valueMax;
    }
    value_ = v;
    rend_->materialAt(targetMaterialSlot)->SetFloat(propertyName, value_);
}

void MaterialValueModifier::BindFields(engine::Fields<MaterialValueModifier>& f) {
    f.Field("targetMaterialSlot", &MaterialValueModifier::targetMaterialSlot)
        .Field("propertyName", &MaterialValueModifier::propertyName)
        .Field("valueMin", &MaterialValueModifier::valueMin)
        .Field("valueMax", &MaterialValueModifier::valueMax)
        .Field("speed", &MaterialValueModifier::speed);
}

void Spinner::OnEnable() {
    // Read at every enabling, so a rotation given to the object while it was disabled becomes the
    // new starting point.
    lastEulerAngles_ = transform()->eulerAngles();
}

void Spinner::Update() {
    // Kept as angles, not read back from the rotation, so a turn past 90 degrees about x goes on.
    lastEulerAngles_ += rotationSpeed_ * engine::Time::deltaTime();
    transform()->SetEulerAngles(lastEulerAngles_);
}

void Spinner::BindFields(engine::Fields<Spinner>& f) {
    f.Field("rotationSpeed", &Spinner::rotationSpeed_);
}

void AutoRandomValue::OnStateEnter(engine::Animator& animator, const engine::AnimatorStateInfo& state,
                                   int /*layerIndex*/) {
    // Clears the flag left by an earlier exit; otherwise no draw would follow once the machine is
    // entered again.
    shouldStop_ = false;
    // A state of 2 seconds with a share of 0.25 gives a delay of 0.5 seconds.
    const float delay = state.length * percentCompleteBeforeCallTrigger;
    // The last entry's call, once it has run, serves again: an entry then makes nothing on the heap.
    if (const engine::TweenHandle again = engine::Tweens::DelayedCallAgain(delay, call_.handle);
        again.IsActive()) {
        call_.handle = again;
        return;
    }
    // A call still waiting runs on its own and then goes, as every call did before it was kept.
    if (call_.handle.IsPlaying())
        call_.handle.SetAutoKill(true);
    else
        call_.handle.Kill();
    // The call may outlive the animator or this behaviour, so it tests both before using them. The
    // token matters most for a call released above to run on its own: the handle is overwritten
    // below, so KeptCall's destructor no longer kills that call.
    const engine::Ref<engine::Animator> target(&animator);
    const std::weak_ptr<char> alive = life_.token;
    call_.handle = engine::Tweens::DelayedCall(
                       delay,
                       [this, target, alive] {
                           if (!alive.expired() && target) Draw(*target.get());
                       },
                       /*ignoreTimeScale=*/true)
                       .SetAutoKill(false);
}

void AutoRandomValue::OnStateMachineExit(engine::Animator& /*animator*/, int /*layerIndex*/) {
    shouldStop_ = true;
}

void AutoRandomValue::Draw(engine::Animator& animator) {
    // Checked when the delay ends, not at entry. If stopValue lies between minValue and maxValue,
    // a draw can set it itself, and later draws then do nothing until something else changes the
    // parameter.
    if (shouldStop_ || animator.GetInteger(valueParameter) == stopValue) return;
    // The + 1 makes maxValue reachable: for 1 and 3 the call is Range(1, 4), giving 1, 2 or 3.
    animator.SetInteger(valueParameter, engine::Random::Range(minValue, maxValue + 1));
    if (!transitionParameter.empty()) animator.SetTrigger(transitionParameter);
}

void AutoRandomValue::BindFields(engine::Fields<AutoRandomValue>& f) {
    f.Field("valueParameter", &AutoRandomValue::valueParameter)
        .Field("minValue", &AutoRandomValue::minValue)
        .Field("maxValue", &AutoRandomValue::maxValue)
        .Field("stopValue", &AutoRandomValue::stopValue)
        .Field("transitionParameter", &AutoRandomValue::transitionParameter)
        .Field("percentCompleteBeforeCallTrigger", &AutoRandomValue::percentCompleteBeforeCallTrigger);
}
