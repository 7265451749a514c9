// The fire boxes: a box moving above the track with a flame under it. The easy box plays "Move(Easy)" in
// the middle lane; the hard box plays one of two slams, and while any hard box is low its class-wide
// flag makes every hard flame break loose with its burst sound; the sliding box glides between x -2 and
// +2 with its lower part following the upper box made last. None of them decides a hit: the scene puts a
// `touch` trigger with the cause word on the box and flame colliders.
#pragma once

#include "engine/data/FieldsFwd.h"
#include "engine/math/Vector3.h"
#include "engine/object/Ref.h"
#include "engine/scene/Component.h"
#include "engine/sequence/DelayedSteps.h"

namespace engine {
class Animator;
class AudioSource;
class GameObject;
class Rigidbody;
}  // namespace engine

// The easy box: plays "Move(Easy)", its sound silent at first and then faded by the runner's distance to
// the box. It never starts the sound: the emitter plays by itself.
class startboxfire : public engine::Component {
public:
    void Start() override;
    void Update() override;

private:
    engine::Ref<engine::AudioSource> audiotrack_;
    engine::Ref<engine::GameObject> getz_;
};

// Puts the easy box above the middle lane, at height 2.5.
class boxfire : public engine::Component {
public:
    // Class-wide ground flag of the easy boxes, read and cleared by `firescale`. No easy box raises it.
    static inline int chamdat = 0;

    void Start() override;
};

// Puts its object in the middle lane, keeping its height.
class resetmainboxfire : public engine::Component {
public:
    void Start() override;
};

// The easy flame: while `boxfire::chamdat` is 1 it spreads wide, leaves its box for half a second, then
// shrinks back under the box.
class firescale : public engine::Component {
public:
    void Start() override;
    void Update() override;

private:
    engine::Coroutine Spread();

    engine::Vector3 stock_;
    engine::Ref<engine::GameObject> x_;
};

// The hard box's slam: "Move(Hard)2" or "HammerMove(Hard)", drawn at first activation.
class startboxfire_hard : public engine::Component {
public:
    void Start() override;

private:
    engine::Ref<engine::Animator> animator_;
};

// The hard box: above the middle lane at height 2.5, and raising the class-wide ground flag whenever it
// is 0.6 or more below the height it was placed at.
class boxfirehard : public engine::Component {
public:
    // Class-wide ground flag of the hard boxes: 1 while any hard box is low; cleared by `firescale1`.
    static inline int chamdat = 0;

    void Start() override;
    void Update() override;
    // The ground check once more, for animation events; the argument is ignored.
    void len(float ignored);

    static void BindFields(engine::Fields<boxfirehard>& f);

private:
    void CheckGround();

    float x_ = 0;
};

// The hard flame: faded by the runner's distance to the fire box (three levels above the flame); in
// every frame that the ground flag is up it breaks loose from its box, starts its burst sound once, and
// half a second later clears the flag, jumps to the box's x and y and stops the sound. It stays loose.
class firescale1 : public engine::Component {
public:
    void OnEnable() override;
    void Start() override;
    void Update() override;

private:
    struct BurstEnd {};
    void EndBurst();

    // Every frame with the flag up starts a burst that ends half a second later.
    engine::DelayedSteps<BurstEnd> bursts_;

    engine::Ref<engine::GameObject> getz_;
    engine::Ref<engine::GameObject> x_;
    int daplay_ = 0;
    engine::Ref<engine::AudioSource> audiotrack_;
};

// The sliding box's upper part: starts at height 5 in the middle and slides between x -2 and +2, held
// about a second at each end. The one made last is the one every lower part follows.
class resetmainboxfire1 : public engine::Component {
public:
    void OnEnable() override;
    void Start() override;
    // Takes one more slide step; the turns of earlier ones still come after their holds.
    void Update() override;
    // The same, for animation events; the argument is ignored.
    void len(float ignored);

    static void BindFields(engine::Fields<resetmainboxfire1>& f);

private:
    friend void ResetGameStatics();
    friend class boxfire1;
    static inline engine::Ref<engine::GameObject> getlocal1;

    // Keeps the speed between the ends; at an end stops and turns the box round after the hold.
    void Slide();
    void HoldThenSlide(float speed);

    float huong_ = 2;
    engine::Ref<engine::Rigidbody> body_;
    // The speeds to take after the holds, one a frame spent at an end.
    engine::DelayedSteps<float> turns_;
};

// The sliding box's lower part: at height 2.5, following the x of the last upper box.
class boxfire1 : public engine::Component {
public:
    void Start() override;
    void Update() override;
    // For animation events; changes nothing.
    void len(float ignored);

    static void BindFields(engine::Fields<boxfire1>& f);
};

// Scene marker of the fire boxes.
class boxfirex : public engine::Component {};
