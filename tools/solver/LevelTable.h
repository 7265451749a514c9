// The table of the levels for docs/levels.md: for each level scene of the build list its length, its
// hazards and how far a runner gets that is given no input after PLAY.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace engine {
class World;
}

namespace solver {

// The level scenes of the content folder's build list (every scene but the main one), in build order;
// nothing, with the reason in `error`, when the build list cannot be read.
std::optional<std::vector<std::string>> LevelScenes(const std::string& contentDir, std::string& error);

// A hazard is a top-level object of the level, as the level is once in play (each enemy that a row
// placed counts), that holds a component that kills the runner on contact: the hazard contact trigger
// (walls, spikes, hammers, bars, fire boxes, the pendulum), the walking and the shelled enemy, and the
// kill zone. Coins, stars and the finish line are not hazards, whatever their names.
int CountHazards(engine::World& world);

struct LevelFacts {
    std::string name;
    bool loaded = false;  // the level came into play; else `problem` says why not
    std::string problem;
    float length = 0;  // the finish line's z less the runner's at the start; 0 without a finish line
    bool hasFinish = false;
    int hazards = 0;
    // The passive runner: won, or the frame it died in and what killed it.
    bool won = false;
    int deathFrame = 0;
    std::string killer;
};

// Plays the level with only the PLAY click.
LevelFacts PassiveRun(const std::string& contentDir, const std::string& level);

// The markdown table of those facts, a line per level under its header.
std::string LevelTableText(const std::vector<LevelFacts>& levels);

}  // namespace solver
