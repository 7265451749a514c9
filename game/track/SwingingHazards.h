// The swinging and spinning hazards: the hammer (kept at the side, spinning, its swing sound), the
// pendulum (its swing and sound, its placement) and the spinning object. None of them decides a hit: the
// scene puts a `touch` trigger with the hazard's cause word on the harmful collider.
#pragma once

#include "engine/math/Vector3.h"
#include "engine/object/Ref.h"
#include "engine/scene/Component.h"

namespace engine {
class Animator;
class AudioSource;
class GameObject;
class Rigidbody;
}  // namespace engine

// Keeps the hammer at the side of the track: x -3 left of the middle, x +3 otherwise.
class hammermain : public engine::Component {
public:
    void Update() override;
};

// Spins the hammer about the vertical axis; every hammer of a level spins the way the last one drew.
class hammersc : public engine::Component {
public:
    void Start() override;
    void Update() override;

private:
    friend void ResetGameStatics();
    static inline engine::Vector3 quay{};

    engine::Ref<engine::Rigidbody> body_;
};

// The hammer's swing sound: starts as the head swings down past 185 degrees, stops past 255, and fades
// with the runner's distance to the hammer's base (the parent of its parent).
class soundhammer : public engine::Component {
public:
    void Start() override;
    void Update() override;

private:
    engine::Ref<engine::AudioSource> audiotrack_;
    engine::Ref<engine::GameObject> getz_;
    int daplay_ = 0;
};

// The pendulum: one of its two swing states, drawn at first activation, and its sound faded by the
// runner's distance to its parent.
class conlac : public engine::Component {
public:
    void Start() override;
    void Update() override;

private:
    engine::Ref<engine::AudioSource> audiotrack_;
    engine::Ref<engine::GameObject> getz_;
    engine::Ref<engine::Animator> animator_;
};

// Places the pendulum in the middle lane, facing one of two ways.
class resetconlac : public engine::Component {
public:
    void Start() override;
};

// Spins its object about the x axis.
class xoayquanhno : public engine::Component {
public:
    void Start() override;
    void Update() override;

private:
    friend void ResetGameStatics();
    static inline engine::Vector3 quay{};

    engine::Ref<engine::Rigidbody> body_;
};
