// The hazards that move along fixed paths: the rising wall, the rolling bar with its score gates, the
// spikes and the hint arrow that shows which way to swipe. As with the swinging hazards, the scene puts
// a `touch` trigger with the cause word on the harmful collider.
#pragma once

#include "engine/data/FieldsFwd.h"
#include "engine/math/Vector3.h"
#include "engine/object/Ref.h"
#include "engine/scene/Component.h"
#include "engine/sequence/DelayedSteps.h"

namespace engine {
class Animator;
class AudioSource;
class CharacterController;
class GameObject;
class Rigidbody;
}  // namespace engine

// A wall that moves 1.5 units up and down from where it was placed, holding half a second at each end.
// Every wall of a level moves at one shared speed, turned by whichever wall reaches an end.
class wallupdown : public engine::Component {
public:
    void OnEnable() override;
    // Starts the wall at the top of its path (in the middle lane).
    void Start() override;
    // Takes one more up-and-down step; the turns of earlier ones still come after their holds.
    void Update() override;
    // The same, for animation events; the argument is ignored.
    void len(float ignored);

    static void BindFields(engine::Fields<wallupdown>& f);

private:
    friend void ResetGameStatics();
    static inline float huong = 2;
    // Turns scheduled by every wall so far, and the one that set `huong`: walls' turns due in one frame
    // leave the speed of the turn scheduled last, as when each turn was a sequence of its own.
    static inline uint64_t turnsScheduled = 0;
    static inline uint64_t huongOrder = 0;

    // Keeps the shared speed between the ends; at an end stops and turns the wall round after the hold.
    void UpDown();
    void HoldThenTurn(float speed);

    struct Turn {
        float speed;
        uint64_t order;
    };
    engine::DelayedSteps<Turn> turns_;

    engine::Vector3 giatridau_;
    engine::Ref<engine::Rigidbody> body_;
};

// Puts the wall in the middle lane.
class resetwall1 : public engine::Component {
public:
    void Start() override;
};

// Puts the wall at a side: x -3 from the middle or left of it, x +3 (turned round) right of it.
class resetwall2 : public engine::Component {
public:
    void Start() override;
};

// Scene marker of the rising walls.
class playwall : public engine::Component {};

// A bar that rolls towards the runner at the runner's starting speed while the runner is less than 20
// units before it and less than 5 past it; it falls under its own gravity onto the ground.
class barmove : public engine::Component {
public:
    // Downward acceleration, units per second squared.
    float gravity = -35;

    void Start() override;
    void Update() override;

    static void BindFields(engine::Fields<barmove>& f);

private:
    friend void ResetGameStatics();
    static inline engine::Vector3 quay{};

    engine::Ref<engine::CharacterController> controller_;
    engine::Ref<engine::Rigidbody> body_;
    engine::Ref<engine::AudioSource> audiotrack_;
    engine::Vector3 direction_;
};

// Puts the bar in a side lane: x -2 left of the middle, x +2 otherwise.
class resetbarmove : public engine::Component {
public:
    void Start() override;
};

// A score gate: every rolling bar (tagged "bar") that passes it counts one coin.
class bar : public engine::Component {
public:
    void OnTriggerEnter(engine::Collider& other) override;
};

// The same gate with a sound (played whatever the sound switch says).
class bar1 : public engine::Component {
public:
    void Start() override;
    void OnTriggerEnter(engine::Collider& other) override;

private:
    engine::Ref<engine::AudioSource> audiocoin_;
};

// Spikes that rise ("SpikeAnim") once the runner is less than 5 units before them and rest ("Idle")
// otherwise; `len` starts a side-to-side step.
class chocrachocvao : public engine::Component {
public:
    void Start() override;
    void Update() override;
    // One step of the side-to-side move between 1.6 left of the start and the start: at an end, hold
    // half a second and turn the shared speed; between them, move at it. The argument is ignored.
    void len(float ignored);

    static void BindFields(engine::Fields<chocrachocvao>& f);

private:
    friend void ResetGameStatics();
    static inline float huong = 2;

    engine::Coroutine SideToSide();

    engine::Vector3 vectorvitri_;
    engine::Ref<engine::Animator> animator_;
    engine::Ref<engine::Rigidbody> body_;
};

// Scene marker of the spikes.
class startgai : public engine::Component {};

// A hint arrow shown while the runner is between 20 and 10 units before it, sliding 5 units its way
// over and over.
class arrow : public engine::Component {
public:
    // Direction of the hint: 0 up, 1 left, 2 down, 3 right.
    int huong = 0;

    void Start() override;
    void Update() override;

    static void BindFields(engine::Fields<arrow>& f);

private:
    engine::Ref<engine::Rigidbody> x_;
    engine::Vector3 y_;
    engine::Ref<engine::GameObject> thisrender_;
};
