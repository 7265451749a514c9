/*
 * Places copies of template objects when a script starts, and answers the runner's entry into a
 * trigger with a flag, a delayed removal or a scene change. The placing scripts do their whole
 * work in Start, and log an error and place nothing when the template they need is missing. The
 * trigger scripts ask IsRunner first, so other bodies passing through have no effect.
 */
#include "game/track/TrackSegments.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/data/FieldTable.h"
#include "engine/physics/Collider.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/World.h"
#include "game/core/Yielders.h"
#include "game/track/TrackParts.h"
#include "game/track/finish.h"

namespace {

// A top-level copy of `original` at a world position, turned as the original is.
void PlaceCopy(const engine::GameObject& original, engine::Vector3 position) {
    engine::GameObject* copy = engine::Instantiate(original);
    copy->transform()->SetPosition(position);
    copy->transform()->SetRotation(original.transform()->rotation());
}

}  // namespace

// ---- finish ------------------------------------------------------------------------------------------

void finish::OnTriggerEnter(engine::Collider& other) {
    // Only 0 turns into 1, so another value already in the flag survives a further entry.
    if (IsRunner(other) && finishflag == 0) finishflag = 1;
}

// ---- WAY ---------------------------------------------------------------------------------------------

void WAY::Start() {
    NextWaySpawn_.z = 60;
    // Integer division: 40 gives 10, and the loop below includes its upper bound, so 11 coins are
    // placed. A setting of 3 gives 0 and still places one.
    socoin /= 4;
    if (!Coin) {
        engine::Log::Error("WAY on '" + name() + "' has no Coin template; no coins are placed");
        return;
    }
    for (int i = 0; i <= socoin; ++i) {
        // A multiple of 10 added to the start of the block: with 30 the first coin stands at z 90,
        // and the second block still begins at 120.
        const float offset = 10.0f * static_cast<float>(engine::Random::Range(0, 5));
        nextCoin_ = {0, nextCoin_.y, NextWaySpawn_.z + offset};
        PlaceCopy(*Coin, nextCoin_);
        NextWaySpawn_.z += 60;
    }
}

void WAY::BindFields(engine::Fields<WAY>& f) {
    // A row of up to 1,001 coins: a level is a few thousand units long.
    f.Field("Coin", &WAY::Coin).Field("socoin", &WAY::socoin).Range(0, 4000);
}

// ---- Testway -----------------------------------------------------------------------------------------

void Testway::Start() {
    if (!Wayobj) {
        engine::Log::Error("Testway on '" + name() + "' has no Wayobj template; no segments are placed");
        return;
    }
    NextWaySpawn_.z = 60;
    Listplace_.push_back(NextWaySpawn_.z);
    PlaceCopy(*Wayobj, NextWaySpawn_);
    // Only z moves on, so both copies share the same x and y.
    NextWaySpawn_.z = 120;
    PlaceCopy(*Wayobj, NextWaySpawn_);
}

void Testway::BindFields(engine::Fields<Testway>& f) {
    f.Field("Wayobj", &Testway::Wayobj);
}

// ---- WAYLEVELCHOICE ----------------------------------------------------------------------------------

void WAYLEVELCHOICE::Start() {
    // Tested before the reference, so an object with another choice may leave Obj empty without an
    // error.
    if (choicelevel != 1) return;
    if (!Obj) {
        engine::Log::Error("WAYLEVELCHOICE on '" + name() + "' has no Obj to place");
        return;
    }
    PlaceCopy(*Obj, engine::Vector3::zero());
}

void WAYLEVELCHOICE::BindFields(engine::Fields<WAYLEVELCHOICE>& f) {
    f.Field("Obj", &WAYLEVELCHOICE::Obj).Field("choicelevel", &WAYLEVELCHOICE::choicelevel);
}

// ---- deleteway ---------------------------------------------------------------------------------------

void deleteway::OnTriggerEnter(engine::Collider& other) {
    // Each entry of the runner starts its own wait, and the first to end destroys the object.
    if (IsRunner(other)) StartCoroutine(RemoveLater());
}

engine::Coroutine deleteway::RemoveLater() {
    co_await Yielders::Get(5);
    engine::Destroy(gameObject());
}

// ---- Goal and LevelSelector --------------------------------------------------------------------------

void Goal::OnTriggerEnter(engine::Collider& other) {
    if (IsRunner(other)) engine::World::Current().scenes().LoadScene("SelectLevel");
}

void LevelSelector::SelectLevel(const std::string& levelname) {
    engine::World::Current().scenes().LoadScene(levelname);
}

void LevelSelector::BindFields(engine::Fields<LevelSelector>& f) {
    f.Method("SelectLevel", &LevelSelector::SelectLevel);
}
