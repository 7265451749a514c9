// A self-driven follow rig a level scene may put on its camera in place of Camerafollow: over the middle
// lane 5 units up, after the same kind of intro it keeps 5 above and 10 behind the runner's published
// position, and its rigid body spins it back, ever faster, until it looks down no steeper than 10 deg.
#pragma once

#include "engine/data/FieldsFwd.h"
#include "engine/math/Vector3.h"
#include "engine/object/Ref.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Component.h"
#include "engine/scene/Transform.h"

class Cameramove : public engine::Component {
public:
    // The runner, found by its tag at first activation.
    engine::Ref<engine::Transform> lookAt;
    // Where the rig puts the camera this frame.
    engine::Vector3 moveVector;
    // The camera's position less the runner's at first activation.
    engine::Vector3 startOffset;
    // Where the intro starts from, relative to moveVector.
    engine::Vector3 animationOffset;
    // Intro progress: the intro runs while it is at most 1.
    float transition = 0;
    // The intro takes animationDuration / 3 seconds; must be positive.
    float animationDuration = 2;
    // The tilt-back spin, radians per second; grows by 0.5 every second the camera is too steep.
    float Vectorxoay = 0.1f;

    static constexpr engine::Vector3 kAnimationOffset{2, 1, 1};
    static constexpr float kHeight = 5;
    // After the intro: this far above and behind the runner.
    static constexpr float kFollowHeight = 5, kFollowBehind = 10;
    // The steepest look down, degrees, and how fast the tilt-back spin grows, radians per second squared.
    static constexpr float kMaxPitch = 10, kSpinGrowth = 0.5f;

    static void BindFields(engine::Fields<Cameramove>& f);

    // First activation: the rigid body, the runner and the distance to keep.
    void Start() override;
    // Tilts and places the camera after the frame's moves.
    void LateUpdate() override;

private:
    void TiltBack();

    engine::Ref<engine::Rigidbody> body_;
};
