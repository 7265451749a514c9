/*
 * Finds the parts a level script drives and applies small changes to them. The component look-ups
 * share one template that logs a missing part and returns an empty reference. SetVelocity,
 * SetAngularVelocity and PlayEffect accept such a reference and do nothing, so a caller can keep
 * the result of a look-up and pass it on without a check.
 */
#include "game/track/TrackParts.h"

#include <string>

#include "engine/animation/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace {

// Logs at each call that finds nothing, so calling it every frame would repeat the error every
// frame; look up once and keep the result.
template <class T>
engine::Ref<T> OwnPart(const engine::Component& script, std::string_view scriptName, std::string_view part) {
    T* found = script.GetComponent<T>();
    if (!found)
        engine::Log::Error(std::string(scriptName) + " on '" + script.name() + "' has no " +
                           std::string(part) + " on its object; it plays without it");
    return found;
}

}  // namespace

bool IsRunner(const engine::Component& other) {
    return other.CompareTag("Player");
}

engine::Ref<engine::AudioSource> OwnEmitter(const engine::Component& script, std::string_view scriptName) {
    return OwnPart<engine::AudioSource>(script, scriptName, "AudioSource");
}

engine::Ref<engine::Animator> OwnAnimator(const engine::Component& script, std::string_view scriptName) {
    return OwnPart<engine::Animator>(script, scriptName, "Animator");
}

engine::Ref<engine::Rigidbody> OwnBody(const engine::Component& script, std::string_view scriptName) {
    return OwnPart<engine::Rigidbody>(script, scriptName, "Rigidbody");
}

void SetVelocity(const engine::Ref<engine::Rigidbody>& body, engine::Vector3 velocity) {
    if (body) body->velocity = velocity;
}

void SetAngularVelocity(const engine::Ref<engine::Rigidbody>& body, engine::Vector3 angularVelocity) {
    if (body) body->angularVelocity = angularVelocity;
}

engine::Ref<engine::GameObject> OwnLook(const engine::Component& script, std::string_view scriptName,
                                        std::string_view lookName) {
    engine::Transform* look = script.transform()->Find(lookName);
    if (!look) {
        engine::Log::Error(std::string(scriptName) + " on '" + script.name() + "' has no child '" +
                           std::string(lookName) + "' to show or hide");
        return nullptr;
    }
    return look->gameObject();
}

void PlayEffect(const engine::Ref<engine::GameObject>& effect) {
    if (!effect) return;
    // Switching off first matters for an effect that is already active: setting it active alone
    // would change nothing, and it would not start again.
    effect->SetActive(false);
    effect->SetActive(true);
}

void SetWorldX(engine::Transform& transform, float x) {
    // Changes a copy of the position, so y and z go back as they were read.
    engine::Vector3 p = transform.position();
    p.x = x;
    transform.SetPosition(p);
}
