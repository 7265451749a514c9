// --level NAME: the run starts as a fresh install that has reached that level scene, for designers, QA and
// the solver's routes. The scene is picked by its name in the build list; the game's level record then
// points at it (a normal level record for a normal level, a tutorial or bonus record for those) as the main
// scene wakes, before the game manager loads its level.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
struct BuildEntry;
class World;
}  // namespace engine

namespace session {

// The build index of the level scene `name`; nothing, with the reason in `why`, for a name the build list
// does not have or for the main scene.
std::optional<int> LevelSceneIndex(const std::vector<engine::BuildEntry>& buildList, std::string_view name,
                                   std::string& why);

// Makes the game start on the level scene at `buildIndex` once the main scene has loaded.
void StartOnLevel(engine::World& world, int buildIndex);

}  // namespace session
