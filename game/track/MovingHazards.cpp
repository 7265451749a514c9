/*
 * Moves the track's hazards by setting velocities each frame, measured against the place each one
 * had at its start or against the runner's z. The wall turns at its two limits through a delayed
 * queue, the spikes make their side step in a coroutine when `len` is called, and the bar rolls
 * while the runner is near. The hint arrow shows in a short stretch before it and jumps back after
 * sliding too far. Start must come before the updates, since it records the positions they compare
 * with.
 */
#include "game/track/MovingHazards.h"

#include "engine/animation/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/data/FieldTable.h"
#include "engine/math/Mathf.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "engine/time/Time.h"
#include "game/core/Yielders.h"
#include "game/runner/Playermove.h"
#include "game/track/LevelSound.h"
#include "game/track/TrackParts.h"
#include "game/track/volumesouce.h"

namespace {

constexpr float kWallRise = 1.5f;
// Used by the wall's queue and by the spikes' coroutine, so a change alters both holds.
constexpr float kTurnHold = 0.5f;
// Pending turns a hold makes at 60 frames a second, with room to spare.
constexpr size_t kHoldRoom = 64;

}  // namespace

// ---- rising wall -------------------------------------------------------------------------------------

void wallupdown::Start() {
    body_ = OwnBody(*this, "wallupdown");
    // Read before the wall is lifted, so it marks the lower limit. A wall placed at y 1 starts at
    // 2.5, its upper limit, and so begins with a hold and a turn downwards.
    giatridau_ = transform()->position();
    transform()->SetPosition({0, giatridau_.y + kWallRise, giatridau_.z});
}

void wallupdown::Update() {
    UpDown();
}

void wallupdown::len(float /*ignored*/) {
    UpDown();
}

void wallupdown::OnEnable() {
    // A wall enabled again while its queue is still served keeps the one server it has.
    if (turns_.serving()) return;
    turns_.Reserve(kHoldRoom);
    StartCoroutine(turns_.Serve(*this, gameObject()->world()->time(), [this](const Turn& turn) {
        // The shared speed is the one of the turn scheduled last, whichever wall it was for.
        if (turn.order > huongOrder) {
            // If turn 8 is served after turn 9, the shared speed stays that of turn 9.
            huong = turn.speed;
            huongOrder = turn.order;
        }
        // The wall takes its own turn's speed even when the shared one was left alone, so it moves
        // away from the limit it is at.
        SetVelocity(body_, {0, turn.speed, 0});
    }));
}

void wallupdown::UpDown() {
    // The limits themselves count as reached. Between them the wall follows the shared speed,
    // which another wall's turn may have changed.
    const float y = transform()->position().y;
    if (y <= giatridau_.y)
        HoldThenTurn(2);
    else if (y >= giatridau_.y + kWallRise)
        HoldThenTurn(-2);
    else
        SetVelocity(body_, {0, huong, 0});
}

void wallupdown::HoldThenTurn(float speed) {
    SetVelocity(body_, engine::Vector3::zero());
    // The counter goes up before it is stored, so a later turn carries a higher order for the
    // comparison in `OnEnable`. About 30 turns wait during the hold at 60 frames a second, within
    // the room reserved.
    turns_.Schedule(gameObject()->world()->time(), Yielders::Get(kTurnHold).seconds,
                    {speed, ++turnsScheduled});
}

void wallupdown::BindFields(engine::Fields<wallupdown>& f) {
    f.Method("len", &wallupdown::len);
}

void resetwall1::Start() {
    SetWorldX(*transform(), 0);
}

void resetwall2::Start() {
    // A wall at exactly 0 goes to the left. The right one is turned half round, the left one keeps
    // the rotation it has.
    if (transform()->position().x <= 0) {
        SetWorldX(*transform(), -3);
    } else {
        SetWorldX(*transform(), 3);
        transform()->SetEulerAngles({0, 180, 0});
    }
}

// ---- rolling bar -------------------------------------------------------------------------------------

void barmove::Start() {
    quay = engine::Vector3::zero();
    audiotrack_ = OwnEmitter(*this, "barmove");
    controller_ = GetComponent<engine::CharacterController>();
    if (!controller_)
        engine::Log::Error("barmove on '" + name() +
                           "' has no CharacterController; the bar stays where it is");
    body_ = OwnBody(*this, "barmove");
    if (audiotrack_) audiotrack_->volume = 0;
}

void barmove::Update() {
    const float z = transform()->position().z;
    // For a bar at z 100 the runner has to be past 80 and short of 105, so the bar rolls on for 5
    // units after it is passed and then stops.
    if (Playermove::getz > z - 20 && z > Playermove::getz - 5) {
        quay = {-30, 0, 0};
        direction_.z = -Playermove::speedstart;
    } else {
        direction_.z = 0;
        quay = engine::Vector3::zero();
    }
    const float dt = engine::Time::deltaTime();
    // `gravity` is added, so it has to be negative to pull the bar down. The time step comes in
    // twice: here it turns acceleration into speed, and in `Move`, which expects a distance, speed
    // into a step.
    direction_.y += gravity * dt;
    if (controller_) controller_->Move(direction_ * dt);
    // The controller moves the bar, the body only spins it.
    SetAngularVelocity(body_, quay);
    if (!audiotrack_) return;
    // The fade is asked to restart the sound, so between 50 and 60 units away it is held at its
    // beginning and runs on once the runner is nearer.
    if (volumesouce::volumesound == -1)
        audiotrack_->volume = 0;
    else
        DistanceFade(*audiotrack_, *transform(), true);
}

void barmove::BindFields(engine::Fields<barmove>& f) {
    f.Field("gravity", &barmove::gravity);
}

void resetbarmove::Start() {
    // A bar at exactly 0 goes to the right, unlike a wall in `resetwall2`.
    SetWorldX(*transform(), transform()->position().x < 0 ? -2.0f : 2.0f);
}

void bar::OnTriggerEnter(engine::Collider& other) {
    if (other.CompareTag("bar")) ++Playermove::coinplayer;
}

void bar1::Start() {
    audiocoin_ = OwnEmitter(*this, "bar1");
}

void bar1::OnTriggerEnter(engine::Collider& other) {
    if (!other.CompareTag("bar")) return;
    // Counted before the emitter is looked at, so a missing sound does not cost the coin.
    ++Playermove::coinplayer;
    if (audiocoin_) audiocoin_->Play();
}

// ---- spikes ------------------------------------------------------------------------------------------

void chocrachocvao::Start() {
    animator_ = OwnAnimator(*this, "chocrachocvao");
    body_ = GetComponent<engine::Rigidbody>();  // only the side-to-side step needs one
    vectorvitri_ = transform()->position();
}

// The distance test has no far end: spikes at z 50 start once the runner is past 45 and keep going
// after it has gone by.
void chocrachocvao::Update() {
    if (!animator_) return;
    // Asked every frame: a state already playing plays on.
    animator_->Play(Playermove::getz > transform()->position().z - 5 ? "SpikeAnim" : "Idle");
}

void chocrachocvao::len(float /*ignored*/) {
    StartCoroutine(SideToSide());
}

engine::Coroutine chocrachocvao::SideToSide() {
    if (!body_) {
        engine::Log::Error("chocrachocvao on '" + name() + "' has no Rigidbody to move it side to side");
        co_return;
    }
    // Each call takes one step, chosen by where the spikes are now. Spikes that start at x 1 move
    // between -0.6 and 1, and the new direction is stored only after the hold.
    const float x = transform()->position().x;
    if (x <= vectorvitri_.x - 1.6f) {
        SetVelocity(body_, engine::Vector3::zero());
        co_await Yielders::Get(kTurnHold);
        huong = 2;
        SetVelocity(body_, {huong, 0, 0});
    } else if (x >= vectorvitri_.x) {
        SetVelocity(body_, engine::Vector3::zero());
        co_await Yielders::Get(kTurnHold);
        huong = -2;
        SetVelocity(body_, {huong, 0, 0});
    } else {
        SetVelocity(body_, {huong, 0, 0});
    }
}

void chocrachocvao::BindFields(engine::Fields<chocrachocvao>& f) {
    f.Method("len", &chocrachocvao::len);
}

// ---- hint arrow --------------------------------------------------------------------------------------

void arrow::Start() {
    x_ = OwnBody(*this, "arrow");
    thisrender_ = OwnLook(*this, "arrow", "Sprite");
    y_ = transform()->position();
}

void arrow::Update() {
    const engine::Vector3 p = transform()->position();
    // An arrow at z 100 shows while the runner is between 80 and 90, both ends excluded.
    const bool near = p.z - 20 < Playermove::getz && Playermove::getz < p.z - 10;
    if (thisrender_) thisrender_->SetActive(near);
    if (!near) return;
    // Each axis is measured by itself against the start; at speed 5 a slide lasts about a second.
    if (engine::Mathf::Abs(p.x - y_.x) > 5 || engine::Mathf::Abs(p.y - y_.y) > 5) {
        transform()->SetPosition(y_);  // back to the start; the velocity stays and it slides again
        return;
    }
    // The directions go counter-clockwise from up: 0 up, 1 left, 2 down, 3 right.
    switch (huong) {
        case 0:
            SetVelocity(x_, {0, 5, 0});
            break;
        case 1:
            SetVelocity(x_, {-5, 0, 0});
            break;
        case 2:
            SetVelocity(x_, {0, -5, 0});
            break;
        case 3:
            SetVelocity(x_, {5, 0, 0});
            break;
        default:
            break;  // any other direction leaves the arrow as it moves
    }
}

void arrow::BindFields(engine::Fields<arrow>& f) {
    f.Field("huong", &arrow::huong);
}
