/*
 * Keeps a camera at the distance from the runner that it had when the scene started. Start finds
 * the runner and measures that distance; LateUpdate works out the target each frame and either
 * plays the intro towards it or, once transition has passed 1, sets it directly. FindRunner and
 * PlayIntro are static and take their state by reference, so that Cameramove can use them with its
 * own fields.
 */
#include "game/runner/Camerafollow.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/data/FieldTable.h"
#include "engine/math/Mathf.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"

void Camerafollow::Start() {
    animationOffset = kAnimationOffset;
    FindRunner(*this, lookAt, startOffset, animationDuration, 3);
}

void Camerafollow::LateUpdate() {
    using namespace engine;
    const Transform* runner = lookAt.get();
    // Without a runner the camera is left alone.
    if (!runner) return;
    moveVector = runner->position() + startOffset;
    // Over the middle lane, whichever lane the runner takes.
    moveVector.x = 0;
    // A runner at height 0 with a measured offset of 6 gives 5; an offset of 2 gives 3.
    moveVector.y = Mathf::Clamp(moveVector.y, kMinHeight, kMaxHeight);
    if (transition > 1) {
        transform()->SetPosition(moveVector);
        return;
    }
    PlayIntro(*transform(), *runner, moveVector, animationOffset, transition, animationDuration);
}

bool Camerafollow::FindRunner(engine::Component& rig, engine::Ref<engine::Transform>& lookAt,
                              engine::Vector3& startOffset, float& animationDuration, float defaultDuration) {
    using namespace engine;
    const std::string who = rig.gameObject()->name();
    // Written as a negation so that a NaN is caught too; PlayIntro divides by this value.
    if (!(animationDuration > 0)) {
        Log::Error("Camera rig on '" + who + "': animationDuration " + std::to_string(animationDuration) +
                   " is not positive; " + std::to_string(defaultDuration) + " is used");
        animationDuration = defaultDuration;
    }
    GameObject* runner = GameObject::FindWithTag("Player");
    if (!runner) {
        Log::Error("Camera rig on '" + who +
                   "': no object is tagged \"Player\"; the camera stays where it is");
        return false;
    }
    lookAt = runner->transform();
    startOffset = rig.transform()->position() - runner->transform()->position();
    return true;
}

void Camerafollow::PlayIntro(engine::Transform& camera, const engine::Transform& runner,
                             const engine::Vector3& moveVector, const engine::Vector3& animationOffset,
                             float& transition, float animationDuration) {
    using namespace engine;
    // With an offset of (3, 3, 3), a transition of 0.5 places the camera 1.5 from the target on
    // each axis.
    camera.SetPosition(Vector3::Lerp(moveVector + animationOffset, moveVector, transition));
    transition += Time::deltaTime() * 3 / animationDuration;
    // Must follow SetPosition, as the direction is taken from the camera's new place.
    camera.LookAt(runner.position() + Vector3::up());
}

void Camerafollow::BindFields(engine::Fields<Camerafollow>& f) {
    f.Field("transition", &Camerafollow::transition)
        .Field("animationDuration", &Camerafollow::animationDuration);
}
