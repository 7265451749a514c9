/*
 * A second follow rig, which shares its search for the runner and its intro with Camerafollow.
 * During the intro it heads for a target built from the measured offset; afterwards it takes
 * height and depth from Playermove's static gety and getz. In both phases a Rigidbody, if there is
 * one, turns a camera that looks down too steeply back up.
 */
#include "game/runner/Cameramove.h"

#include "engine/core/Log.h"
#include "engine/data/FieldTable.h"
#include "engine/math/Mathf.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"
#include "game/runner/Camerafollow.h"
#include "game/runner/Playermove.h"

void Cameramove::Start() {
    animationOffset = kAnimationOffset;
    body_ = GetComponent<engine::Rigidbody>();
    if (!body_)
        engine::Log::Error("Cameramove on '" + gameObject()->name() +
                           "' has no Rigidbody: the camera does not tilt back");
    Camerafollow::FindRunner(*this, lookAt, startOffset, animationDuration, 2);
}

void Cameramove::LateUpdate() {
    using namespace engine;
    const Transform* runner = lookAt.get();
    if (!runner) return;
    moveVector = runner->position() + startOffset;
    moveVector.x = 0;
    moveVector.y = kHeight;
    // Comes before the branch below, which returns early, so the tilt is also corrected after the
    // intro.
    TiltBack();
    if (transition > 1) {
        // The measured offset no longer counts from here on; x stays 0, over the middle lane.
        moveVector = Vector3(0, Playermove::gety + kFollowHeight, Playermove::getz - kFollowBehind);
        transform()->SetPosition(moveVector);
        return;
    }
    Camerafollow::PlayIntro(*transform(), *runner, moveVector, animationOffset, transition,
                            animationDuration);
}

void Cameramove::TiltBack() {
    using namespace engine;
    Rigidbody* body = body_.get();
    if (!body) return;
    // The pitch as a signed angle: a camera looking up (read as 350 deg and so on) is not too steep, and
    // spinning it back would turn it over.
    const float pitch = Mathf::DeltaAngle(0, transform()->eulerAngles().x);
    if (pitch > kMaxPitch) {
        // The rate grows with each frame spent above kMaxPitch, so the camera turns up faster the
        // longer that lasts.
        Vectorxoay += Time::deltaTime() * kSpinGrowth;
        body->angularVelocity = Vector3(-Vectorxoay, 0, 0);
    } else {
        // Stops the spin, which the body would otherwise carry on with.
        body->angularVelocity = Vector3::zero();
    }
}

void Cameramove::BindFields(engine::Fields<Cameramove>& f) {
    f.Field("transition", &Cameramove::transition)
        .Field("animationDuration", &Cameramove::animationDuration)
        .Field("Vectorxoay", &Cameramove::Vectorxoay);
}
