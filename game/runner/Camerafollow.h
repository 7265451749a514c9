// A self-driven follow rig a level scene may put on its camera: it keeps its distance to the runner
// (the object tagged "Player") over the middle lane at a height of 3 to 5, after a short intro that
// swoops in from an offset while looking at the runner.
#pragma once

#include "engine/data/FieldsFwd.h"
#include "engine/math/Vector3.h"
#include "engine/object/Ref.h"
#include "engine/scene/Component.h"
#include "engine/scene/Transform.h"

class Camerafollow : public engine::Component {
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
    float animationDuration = 3;

    static constexpr engine::Vector3 kAnimationOffset{3, 3, 3};
    static constexpr float kMinHeight = 3, kMaxHeight = 5;

    static void BindFields(engine::Fields<Camerafollow>& f);

    // First activation: finds the runner and measures the distance to keep.
    void Start() override;
    // Places the camera after the frame's moves.
    void LateUpdate() override;

    // Shared by the follow rigs.
    // Finds the runner, measures `startOffset` and checks the duration (a bad one is logged and becomes
    // `defaultDuration`); false (logged) when no object is tagged "Player".
    static bool FindRunner(engine::Component& rig, engine::Ref<engine::Transform>& lookAt,
                           engine::Vector3& startOffset, float& animationDuration, float defaultDuration);
    // One intro frame: the camera between moveVector + animationOffset and moveVector by `transition`,
    // which moves on by 3 / animationDuration per second, looking at a point 1 above the runner.
    static void PlayIntro(engine::Transform& camera, const engine::Transform& runner,
                          const engine::Vector3& moveVector, const engine::Vector3& animationOffset,
                          float& transition, float animationDuration);
};
