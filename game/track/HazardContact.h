// Enemies that decide hits themselves, and the pieces around them: the walking and the shelled enemy
// (both kill a runner who does not slide into them), the target a kicked shell knocks away, a row of
// enemies placed from templates, the clean-up of passed enemies, and the block that follows the finger.
// The plain hazard contact trigger (touch.h) is written here too.
#pragma once

#include <vector>

#include "engine/data/FieldsFwd.h"
#include "engine/math/Vector3.h"
#include "engine/object/Ref.h"
#include "engine/scene/Component.h"
#include "engine/sequence/DelayedSteps.h"

namespace engine {
class GameObject;
}  // namespace engine

// The tag of the shelled enemies, the one body a shell target gives way to.
inline constexpr const char* kShellTag = "Shell";

// A walking enemy: kills a runner who touches it without sliding, whatever the hit flag says; squashed
// and gone half a second later when the runner slides into it.
class touchandjump : public engine::Component {
public:
    // The walking enemy's idle state.
    static constexpr const char* kIdleState = "Walk";

    void Start() override;
    void OnTriggerEnter(engine::Collider& other) override;

private:
    engine::Coroutine Squash();
};

// A shelled enemy: kills a runner who touches it without sliding, whatever the hit flag says; kicked
// ahead along the track, spinning, and gone 3 seconds later when the runner slides into it.
class jumpshell : public engine::Component {
public:
    void Start() override;
    void OnTriggerEnter(engine::Collider& other) override;

private:
    engine::Coroutine DestroyLater();
};

// Disappears when a kicked shell (tagged "Shell") hits it.
class deletewithshell : public engine::Component {
public:
    void OnTriggerEnter(engine::Collider& other) override;
};

// Places a row of enemies from templates, one per entry, from z 0 at a fixed spacing.
class enemywithlevel : public engine::Component {
public:
    // Enemy templates, placed in this order.
    std::vector<engine::Ref<engine::GameObject>> Enermy;
    // Distance in z between consecutive enemies.
    int lengthBetweenenermy = 0;
    // Lane of each template: 0 left (x -2.5), 1 middle, 2 right (x +2.5).
    std::vector<int> laneEnermy;

    void Start() override;

    static void BindFields(engine::Fields<enemywithlevel>& f);

private:
    engine::Ref<engine::GameObject> enermyborn_;
    engine::Vector3 nextenermy_;
};

// Removes its enemy a second after the runner is more than 10 units past it.
class enermy : public engine::Component {
public:
    void OnEnable() override;
    void Update() override;

private:
    struct Removal {};
    // A second's worth of frames: the removals scheduled before the first one comes.
    static constexpr size_t kRemovalsRoom = 64;
    engine::DelayedSteps<Removal> removals_;
};

// A block that stays level with the runner and follows the finger sideways (the screen's width maps to
// x -2 ... +2).
class blockbreak : public engine::Component {
public:
    // Takes the screen width the finger is measured against.
    void Awake() override;
    void Start() override;
    void Update() override;

private:
    float x_ = 0;
    engine::Ref<engine::GameObject> move_;
    engine::Vector3 direction_;
    float resolusion_ = 0;
};
