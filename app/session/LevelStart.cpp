/*
 * Finds the build index of a level scene by name and makes the game's level record point at it.
 * LevelSceneIndex does the lookup and refuses entry 0, the main scene. StartOnLevel only hooks
 * scene loading, so it has to be called before the main scene loads; its handler then builds a
 * record with RecordFor and gives the same shared object to the game manager and the player data
 * manager.
 */
#include "app/session/LevelStart.h"

#include <memory>

#include "engine/core/Log.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/World.h"
#include "game/data/DataLevel.h"
#include "game/data/PlayerDataManager.h"
#include "game/flow/GameManager.h"

namespace session {

namespace {

// The record of a fresh install on that build index, by the game manager's start indices: the inverse of
// GameManager::GetCurrentLevelBuildIndex.
DataLevel RecordFor(const GameManager& manager, int buildIndex) {
    DataLevel record;
    // The ranges are tried from the highest start down, which needs the bonus levels to start
    // below the tutorials and those below the normal levels. Levels count from 1: with a
    // levelStartIndex of 10, build index 12 becomes normal level 3.
    if (buildIndex >= manager.levelStartIndex) {
        record.SetLevelType(LevelType::NormalLevel);
        record.SetLevel(buildIndex - manager.levelStartIndex + 1);
        record.SetDisplayLevel(record.GetLevel());
    } else if (buildIndex >= manager.tutorialStartIndex) {
        record.SetLevelType(LevelType::Tutorial);
        record.SetLevel(buildIndex - manager.tutorialStartIndex + 1);
    } else {
        record.SetLevelType(LevelType::Bonus);
        record.SetLevel(buildIndex - manager.bonusStartIndex + 1);
    }
    return record;
}

}  // namespace

std::optional<int> LevelSceneIndex(const std::vector<engine::BuildEntry>& buildList, std::string_view name,
                                   std::string& why) {
    for (size_t i = 0; i < buildList.size(); ++i) {
        if (buildList[i].name != name) continue;
        if (i > 0) return static_cast<int>(i);
        why = "--level " + std::string(name) + ": that is the main scene, not a level";
        return std::nullopt;
    }
    std::string names;
    for (size_t i = 1; i < buildList.size(); ++i)
        names += (i > 1 ? ", " : "") + buildList[i].name;
    why = "--level " + std::string(name) + ": the build list has no such scene (its levels: " + names + ")";
    return std::nullopt;
}

void StartOnLevel(engine::World& world, int buildIndex) {
    world.scenes().OnSceneLoaded([buildIndex](const engine::Scene& scene, engine::LoadSceneMode) {
        GameManager* manager = GameManager::Instance();
        // Awake has read the stored record; Start, which loads the level, has not run yet.
        if (scene.buildIndex != 0 || !manager || !manager->playerDataManager) return;
        auto record = std::make_shared<DataLevel>(RecordFor(*manager, buildIndex));
        manager->dataLevel = record;
        manager->playerDataManager->SetDataLevel(record);
        // Turns the record back into an index as a check; a mismatch is only logged and the run
        // goes on.
        if (manager->GetCurrentLevelBuildIndex(*record) != buildIndex)
            engine::Log::Error("--level: the game manager's start indices do not lead to build index " +
                               std::to_string(buildIndex));
    });
}

}  // namespace session
