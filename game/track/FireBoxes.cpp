/*
 * Places the boxes at start, glides the sliding one by its rigidbody's velocity and lets flames
 * react to a box that has come down. The hard box and its flame meet only in the class-wide
 * `boxfirehard::chamdat`: `CheckGround` raises it, `firescale1::Update` polls it and queues a
 * burst end, and `EndBurst` clears it. The hard flame and the sliding box keep their timed steps
 * in `DelayedSteps` queues, which `OnEnable` starts serving and the update path fills. Lower
 * sliding parts read the upper one's x through the static `getlocal1`.
 */
#include "game/track/FireBoxes.h"

#include "engine/animation/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/data/FieldTable.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "game/core/Yielders.h"
#include "game/track/LevelSound.h"
#include "game/track/TrackParts.h"
#include "game/track/volumesouce.h"

namespace {

constexpr float kBoxHeight = 2.5f;
constexpr float kLowBy = 0.6f;  // how far below its placed height a hard box counts as down
constexpr float kBurst = 0.5f;  // seconds a flame stays loose
constexpr engine::Vector3 kFlameRest{2, 0.1f, 2};
constexpr engine::Vector3 kFlameSpread{6, 0.1f, 6};
constexpr float kSlideEnd = 2;
constexpr float kSlideHold = 1;
constexpr float kSlideSpeed = 5;
// Pending steps a half-second hold makes at 60 frames a second, with room to spare.
constexpr size_t kHoldRoom = 64;

// Moves the object above the middle lane at `height`, keeping its z.
void PlaceAbove(engine::Transform& t, float height) {
    t.SetPosition({0, height, t.position().z});
}

// The flame's box (its parent), or an empty reference (logged) when it has none.
engine::Ref<engine::GameObject> ParentBox(const engine::Component& flame, const char* scriptName) {
    engine::Transform* parent = flame.transform()->parent();
    if (!parent) {
        engine::Log::Error(std::string(scriptName) + " on '" + flame.name() +
                           "' has no box above it to come back to");
        return nullptr;
    }
    return parent->gameObject();
}

// Moves the flame to its box's x and y, keeping its own z.
void BackUnder(engine::Transform& flame, const engine::Ref<engine::GameObject>& box) {
    // A flame without a box stays where it is, so the callers need no check of their own.
    if (!box) return;
    const engine::Vector3 b = box->transform()->position();
    flame.SetPosition({b.x, b.y, flame.position().z});
}

}  // namespace

// ---- easy box ----------------------------------------------------------------------------------------

void startboxfire::Start() {
    audiotrack_ = OwnEmitter(*this, "startboxfire");
    if (audiotrack_) audiotrack_->volume = 0;
    getz_ = gameObject();
    if (const engine::Ref<engine::Animator> animator = OwnAnimator(*this, "startboxfire"))
        animator->Play("Move(Easy)");
}

void startboxfire::Update() {
    if (!audiotrack_) return;
    // `DistanceFade` would mute for -1 as well; this branch does it without needing `getz_`.
    if (volumesouce::volumesound == -1)
        audiotrack_->volume = 0;
    else if (getz_)
        DistanceFade(*audiotrack_, *getz_->transform(), false);
}

void boxfire::Start() {
    PlaceAbove(*transform(), kBoxHeight);
}

void resetmainboxfire::Start() {
    SetWorldX(*transform(), 0);
}

void firescale::Start() {
    // The scale to return to is this constant, not the one the scene gave the flame, so `Spread`
    // ends at (2, 0.1, 2) whatever the flame started with.
    stock_ = kFlameRest;
    // Taken while the flame still hangs under its box: once `Update` has detached it, the
    // transform has no parent to ask.
    x_ = ParentBox(*this, "firescale");
}

void firescale::Update() {
    // Passed in every frame that the flag is 1, so one raise starts a `Spread` per frame until the
    // first of them wakes and clears it; the others wake one after another and repeat the same
    // return.
    if (boxfire::chamdat != 1) return;
    transform()->SetLocalScale(kFlameSpread);
    transform()->SetParent(nullptr, true);
    StartCoroutine(Spread());
}

engine::Coroutine firescale::Spread() {
    co_await Yielders::Get(kBurst);
    transform()->SetLocalScale(stock_);
    boxfire::chamdat = 0;
    BackUnder(*transform(), x_);
    if (x_) transform()->SetParent(x_->transform(), true);
}

// ---- hard box ----------------------------------------------------------------------------------------

void startboxfire_hard::Start() {
    animator_ = OwnAnimator(*this, "startboxfire_hard");
    const bool second = engine::Random::Range(0, 2) == 1;
    if (animator_) animator_->Play(second ? "Move(Hard)2" : "HammerMove(Hard)");
}

void boxfirehard::Start() {
    // Read before `PlaceAbove` changes the height, so the ground test measures from the scene's
    // height and not from 2.5. A box placed at y 1 counts as down from y 0.4.
    x_ = transform()->position().y;
    PlaceAbove(*transform(), kBoxHeight);
}

void boxfirehard::Update() {
    CheckGround();
}

void boxfirehard::len(float /*ignored*/) {
    CheckGround();
}

void boxfirehard::CheckGround() {
    // Raises the flag and leaves the clearing to `firescale1::EndBurst`; a box that is still low
    // then puts it back to 1 at its next check.
    if (transform()->position().y <= x_ - kLowBy) chamdat = 1;
}

void boxfirehard::BindFields(engine::Fields<boxfirehard>& f) {
    f.Method("len", &boxfirehard::len);
}

void firescale1::Start() {
    audiotrack_ = OwnEmitter(*this, "firescale1");
    engine::Transform* t = transform();
    // Climbs three parents and stops early at the top of the hierarchy, so `t` ends as the
    // great-grandparent or as null when the chain is shorter.
    for (int i = 0; i < 3 && t; ++i)
        t = t->parent();
    if (t)
        getz_ = t->gameObject();
    else
        engine::Log::Error("firescale1 on '" + name() +
                           "' needs an object three levels above it to fade its sound by; it stays silent");
    // Kept because `Update` detaches the flame for good, and `EndBurst` still has to find the box.
    x_ = ParentBox(*this, "firescale1");
}

void firescale1::Update() {
    if (audiotrack_ && getz_) DistanceFade(*audiotrack_, *getz_->transform(), false);
    if (boxfirehard::chamdat != 1) return;
    // The flag stays up for many frames; `daplay_` lets only the first of them start the sound,
    // and `EndBurst` re-arms it.
    if (daplay_ == 0) {
        daplay_ = 1;
        if (audiotrack_) audiotrack_->Play();
    }
    transform()->SetParent(nullptr, true);
    // One end is queued per frame: at 60 frames a second about 30 wait during the half second,
    // within the 64 reserved. The first clears the flag, the rest run `EndBurst` again in the
    // frames after it.
    bursts_.Schedule(gameObject()->world()->time(), Yielders::Get(kBurst).seconds, {});
}

void firescale1::OnEnable() {
    // Enabling the flame again while the queue is still served must not start a second server on
    // it.
    if (bursts_.serving()) return;
    bursts_.Reserve(kHoldRoom);
    StartCoroutine(bursts_.Serve(*this, gameObject()->world()->time(), [this](BurstEnd) { EndBurst(); }));
}

void firescale1::EndBurst() {
    boxfirehard::chamdat = 0;
    BackUnder(*transform(), x_);
    if (audiotrack_) audiotrack_->Stop();
    daplay_ = 0;
}

// ---- sliding box -------------------------------------------------------------------------------------

void resetmainboxfire1::Start() {
    body_ = OwnBody(*this, "resetmainboxfire1");
    PlaceAbove(*transform(), 5);
    getlocal1 = gameObject();
}

void resetmainboxfire1::Update() {
    Slide();
}

void resetmainboxfire1::len(float /*ignored*/) {
    Slide();
}

void resetmainboxfire1::OnEnable() {
    if (turns_.serving()) return;
    // A hold's frames and those of the next end, which the box can reach before the last turn comes.
    turns_.Reserve(2 * kHoldRoom);
    StartCoroutine(turns_.Serve(*this, gameObject()->world()->time(), [this](float direction) {
        // Stored as well as applied, because `Slide` sets the velocity from `huong_` again in
        // every frame between the ends and would otherwise undo the turn.
        huong_ = direction;
        SetVelocity(body_, {huong_, 0, 0});
    }));
}

void resetmainboxfire1::Slide() {
    // The first glide goes right at the initial `huong_` of 2, later ones run at 5 or -5. At x
    // 2.1, for example, the box is stopped and a turn to -5 is queued for a second later.
    const float x = transform()->position().x;
    if (x <= -kSlideEnd)
        HoldThenSlide(kSlideSpeed);
    else if (x >= kSlideEnd)
        HoldThenSlide(-kSlideSpeed);
    else
        SetVelocity(body_, {huong_, 0, 0});
}

void resetmainboxfire1::HoldThenSlide(float speed) {
    SetVelocity(body_, engine::Vector3::zero());
    // Called again in each frame at the end, so at 60 frames a second about 60 turns wait during
    // the hold and then fall due frame by frame, each setting the speed that this method has
    // zeroed.
    turns_.Schedule(gameObject()->world()->time(), Yielders::Get(kSlideHold).seconds, speed);
}

void resetmainboxfire1::BindFields(engine::Fields<resetmainboxfire1>& f) {
    f.Method("len", &resetmainboxfire1::len);
}

void boxfire1::Start() {
    PlaceAbove(*transform(), kBoxHeight);
}

void boxfire1::Update() {
    // Copies x alone; as long as no upper box is set, the lower part keeps its place.
    if (const engine::GameObject* upper = resetmainboxfire1::getlocal1.get())
        SetWorldX(*transform(), upper->transform()->position().x);
}

void boxfire1::len(float /*ignored*/) {}

void boxfire1::BindFields(engine::Fields<boxfire1>& f) {
    f.Method("len", &boxfire1::len);
}
