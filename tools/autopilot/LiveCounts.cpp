/*
 * Takes a snapshot of live figures, some read from the given world and some from static counters
 * that take no world, and formats it as one line of text.
 */
#include "tools/autopilot/LiveCounts.h"

#include "engine/object/Object.h"
#include "engine/scene/World.h"
#include "engine/timer/Timers.h"
#include "engine/tween/TweenSystem.h"

namespace autopilot {

std::string LiveCounts::Line() const {
    return "objects " + std::to_string(objects) + ", components " + std::to_string(components) +
           ", engine objects " + std::to_string(engineObjects) + ", sequences " + std::to_string(sequences) +
           ", tweens " + std::to_string(tweens) + ", timers " + std::to_string(timers);
}

LiveCounts CountLive(engine::World& world) {
    LiveCounts counts;
    for (const auto& object : world.objects()) {
        // An object already asked to be destroyed can still be listed; skipping it leaves its
        // components out too, so a pending removal does not pass for growth.
        if (object->IsDestroyRequested()) continue;
        ++counts.objects;
        counts.components += object->components().size();
    }
    // Taken from the registry as it stands, without the loop's filter.
    counts.engineObjects = engine::ObjectRegistry::LiveCount();
    counts.sequences = world.sequences().RunningCount();
    counts.tweens = world.Get<engine::TweenSystem>().ActiveCount();
    counts.timers = engine::Timers::ActiveCount();
    return counts;
}

}  // namespace autopilot
