/*
 * Decides what a contact between the runner and a hazard does, and looks after the enemies around
 * it. Contacts that kill go through `touch::HitBy`, which sets the shared hit flag and records
 * whose hit it was. The plain trigger yields to a flag already set and adds an effect, while the
 * two enemies ignore the flag and give way to a sliding runner. The remaining scripts place a row
 * of enemies, remove passed ones through a delayed queue and keep a block at the runner's z.
 */
#include "game/track/HazardContact.h"

#include "engine/animation/Animator.h"
#include "engine/core/Log.h"
#include "engine/data/FieldTable.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "game/core/Yielders.h"
#include "game/runner/Playermove.h"
#include "game/track/SimplePool.h"
#include "game/track/TrackParts.h"
#include "game/track/touch.h"

namespace {

// The side lanes' x, the runner's lane distance: an enemy half a lane nearer the middle stands on the lane
// line, where it kills in one lane and looks as if it stood in the other.
constexpr float kSideLane = 2.5f;

bool Sliding() {
    return Playermove::slideplayer == "y";
}

void PlayState(const engine::Component& enemy, const char* scriptName, const char* state) {
    if (engine::Ref<engine::Animator> animator = OwnAnimator(enemy, scriptName)) animator->Play(state);
}

}  // namespace

// ---- touch -------------------------------------------------------------------------------------------

void touch::OnTriggerEnter(engine::Collider& other) {
    // A flag left up by an earlier hit makes this trigger ignore the contact, so the recorded
    // cause and name stay those of that hit.
    if (!IsRunner(other) || flagtouch != 0) return;
    HitBy(*this);
    // `HitBy` leaves the cause word alone, since the enemies that share it have none to give; it
    // has to be set here.
    reason = trap;
    Fxinit();
}

// Records the name of the topmost object: a collider at Row/Enemy/Body reports "Row".
void touch::HitBy(const engine::Component& hazard) {
    flagtouch = 1;
    by = hazard.gameObject()->transform()->root()->name();
}

void touch::Fxinit() {
    if (!touchfx) return;
    newFx_ = SimplePool::Spawn(touchfx.get(), false);
    if (!newFx_) return;
    engine::Transform& fx = *newFx_->transform();
    const engine::Transform& original = *touchfx->transform();
    // Shown at the runner, not at the hazard: with `gety` 1 the effect sits at y 1.7. Only z comes
    // from the template.
    fx.SetPosition({Playermove::getx, Playermove::gety + 0.7f, original.position().z});
    fx.SetRotation(original.rotation());
    fx.SetLocalScale(original.lossyScale());
    // Hung under the hazard, so one that moves carries the effect along.
    fx.SetParent(transform(), true);
    // Switched on last, after the effect has its place, rotation, scale and parent, so it does not
    // appear where the pool left it.
    newFx_->SetActive(true);
}

void touch::BindFields(engine::Fields<touch>& f) {
    f.Field("trap", &touch::trap).Field("touchfx", &touch::touchfx).Method("Fxinit", &touch::Fxinit);
}

// ---- walking and shelled enemies ---------------------------------------------------------------------

void touchandjump::Start() {
    PlayState(*this, "touchandjump", kIdleState);
}

void touchandjump::OnTriggerEnter(engine::Collider& other) {
    if (!IsRunner(other)) return;
    // No check of the flag and no cause word: an enemy kills even a protected runner, who then dies with
    // the pose of the previous hit.
    if (!Sliding())
        touch::HitBy(*this);
    else
        StartCoroutine(Squash());
}

engine::Coroutine touchandjump::Squash() {
    // Sets the scale outright instead of multiplying it: an enemy scaled 2 on all axes becomes 1
    // wide and 0.3 high.
    transform()->SetLocalScale({1, 0.3f, 1});
    co_await Yielders::Get(0.5f);
    engine::Destroy(gameObject());
}

void jumpshell::Start() {
    PlayState(*this, "jumpshell", "Idle");
}

void jumpshell::OnTriggerEnter(engine::Collider& other) {
    if (!IsRunner(other)) return;
    if (!Sliding()) {
        touch::HitBy(*this);
        return;
    }
    const engine::Ref<engine::Rigidbody> body = OwnBody(*this, "jumpshell");
    SetVelocity(body, {0, 0, 20});
    PlayState(*this, "jumpshell", "Down");
    SetAngularVelocity(body, {0, 45, 0});
    StartCoroutine(DestroyLater());
}

// At a speed of 20 an unhindered shell covers about 60 units in these three seconds, which bounds
// how far it can reach targets with `deletewithshell`.
engine::Coroutine jumpshell::DestroyLater() {
    co_await Yielders::Get(3);
    engine::Destroy(gameObject());
}

void deletewithshell::OnTriggerEnter(engine::Collider& other) {
    // Looks at the tag alone, so a shelled enemy that was not kicked counts too.
    if (other.CompareTag(kShellTag)) engine::Destroy(gameObject());
}

// ---- enemy row and clean-up --------------------------------------------------------------------------

void enemywithlevel::Start() {
    enermyborn_ = gameObject();
    if (laneEnermy.size() < Enermy.size())
        engine::Log::Error("enemywithlevel on '" + name() + "' has " + std::to_string(Enermy.size()) +
                           " enemies but " + std::to_string(laneEnermy.size()) +
                           " lanes; the enemies without a lane are not placed");
    // Runs to the end of the shorter list, so a missing lane is not read out of range and surplus
    // lanes are ignored.
    for (size_t i = 0; i < Enermy.size() && i < laneEnermy.size(); ++i) {
        // With spacing 10 and lanes 0, 2, 1 the enemies stand at x -2.5, 2.5 and 0 and at z 0, 10
        // and 20.
        nextenermy_.x = laneEnermy[i] == 0 ? -kSideLane : laneEnermy[i] == 1 ? 0.0f : kSideLane;
        if (Enermy[i]) {
            engine::GameObject* copy = engine::Instantiate(*Enermy[i]);
            copy->transform()->SetPosition(nextenermy_);
            // The copies turn with the row's object but do not take its position.
            copy->transform()->SetRotation(enermyborn_->transform()->rotation());
        } else {
            engine::Log::Error("enemywithlevel on '" + name() + "': enemy " + std::to_string(i) +
                               " has no template; its place stays empty");
        }
        // Advanced for an entry without a template too, so the enemies after the gap keep their
        // distance.
        nextenermy_.z += static_cast<float>(lengthBetweenenermy);
    }
}

namespace {
// A row fills a stretch of track, not a level.
constexpr size_t kMaxEnemiesInRow = 64;
}  // namespace

void enemywithlevel::BindFields(engine::Fields<enemywithlevel>& f) {
    // Each limit belongs to the field named before it. The spacing may be negative, which runs the
    // row towards smaller z; the lane range matches the three lanes that `Start` tells apart.
    f.Field("Enermy", &enemywithlevel::Enermy)
        .MaxCount(kMaxEnemiesInRow)
        .Field("lengthBetweenenermy", &enemywithlevel::lengthBetweenenermy)
        .Range(-1000, 1000)
        .Field("laneEnermy", &enemywithlevel::laneEnermy)
        .Range(0, 2)
        .MaxCount(kMaxEnemiesInRow);
}

void enermy::OnEnable() {
    if (removals_.serving()) return;
    removals_.Reserve(kRemovalsRoom);
    StartCoroutine(removals_.Serve(*this, gameObject()->world()->time(),
                                   [this](Removal) { engine::Destroy(gameObject()); }));
}

// With the runner at z 50, an enemy at 39.9 is scheduled and one at exactly 40 is not.
void enermy::Update() {
    // Asked again every frame; the first removal scheduled is the one that removes the enemy.
    if (transform()->position().z < Playermove::getz - 10)
        removals_.Schedule(gameObject()->world()->time(), Yielders::Get(1).seconds, {});
}

// ---- finger block ------------------------------------------------------------------------------------

void blockbreak::Awake() {
    // Read once; `Update` divides by it, so it has to be set before the first touch is handled.
    resolusion_ = static_cast<float>(engine::Screen::width());
}

void blockbreak::Start() {
    move_ = gameObject();
    move_->transform()->SetPosition({0, 0, Playermove::getz});
}

void blockbreak::Update() {
    engine::Transform& block = *move_->transform();
    // On a screen 1080 wide a finger at 810 gives 810 * 4 / 1080 - 2 = 1. Without a finger the
    // block keeps its x.
    if (engine::Input::touchCount() > 0)
        x_ = engine::Input::GetTouch(0).position.x * 4 / resolusion_ - 2;
    else
        x_ = block.position().x;
    direction_ = {x_, 0, Playermove::getz};
    block.SetPosition(direction_);
}
