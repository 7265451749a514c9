// What a level scene's level manager and the main scene's camera ask of the game that plays the level:
// the level's coming up, its end and the runner's revive are reported to it, and it names the level now
// played. The game manager answers; the level scene never includes it.
#pragma once

#include "game/core/LevelResult.h"

namespace engine {
class Component;
}
class LevelManager;

class LevelHost {
public:
    // The running game; nullptr before the game manager wakes and once its object is gone.
    static LevelHost* Current();
    // Makes `host` the running game for as long as `owner`'s object exists.
    static void Set(const engine::Component& owner, LevelHost* host);
    // Forgets it (a fresh start of the program).
    static void Reset();

    // The level scene's level manager has come up.
    virtual void OnLevelFinishedLoading(LevelManager* levelManager) = 0;
    // The level's result is decided; the level ends a moment later.
    virtual void DelayedEndgame(LevelResult result) = 0;
    // The revived runner is back in play.
    virtual void GetIngame() = 0;
    // The registered level manager; nullptr (logged) when no level is loaded.
    virtual LevelManager* CurrentLevelManager() const = 0;

protected:
    ~LevelHost() = default;
};
