// The level scene's contact with the game manager: it reports that its scene has come up, holds the
// level's result, turns a win or a loss into the delayed end of the level, revives the runner, and gives
// the game states and the camera the level's runner and layout. Its small entry points are for the level
// scene's buttons and animation events.
#pragma once

#include "engine/data/FieldsFwd.h"
#include "engine/math/Vector3.h"
#include "engine/object/Ref.h"
#include "engine/scene/Component.h"
#include "engine/sequence/Coroutine.h"
#include "game/core/LevelResult.h"
#include "game/runner/Playermove.h"

class LevelManager : public engine::Component {
public:
    engine::Vector3 mapCenter;
    float mapSize = 48.62f;
    // The level's runner.
    engine::Ref<Playermove> Player;

    // First activation: reports to the game manager (which shows the lobby's play button).
    void Start() override;
    // Called when play starts; nothing unless a level needs it.
    virtual void StartLevel() {}
    // The runner's move step for this frame.
    void UpdateMovePlayer();
    // The finish was crossed: win pose now, the win one second of game time later.
    void PlayeronFinish();
    // Records the result; the game manager ends the level half a second of game time later.
    void EndGame(LevelResult levelResult);
    // Puts the dead runner back and returns to play.
    void Revive();

    LevelResult Result() const { return result_; }
    LevelResult CheckGameResult() const { return result_; }
    engine::Vector3 MapCenter() const { return mapCenter; }
    float MapSize() const { return mapSize; }

    // Entry points for the level scene's bindings.
    void PlayeronLose() { EndGame(LevelResult::Lose); }
    void SetIdlePlayer();
    void SetIWinpose();
    void SetRunPlayer();
    // Re-creates the runner's pet.
    void SetPet1();
    // Asks the pet to remove itself, then re-creates it.
    void SetPet();
    // The runner's sounds off, and back on where allowed.
    void mutevol();
    void playmutevol();

    static void BindFields(engine::Fields<LevelManager>& f);

private:
    // The win delay: waits `seconds` of game time, then ends the level with a win.
    engine::Coroutine Stopasecond(float seconds);
    // The runner, or nullptr (logged) when the level scene has none.
    Playermove* Runner() const;

    LevelResult result_ = LevelResult::NotDecided;
};
