// What a world holds alive at a moment: the figures that must not grow from one return to the lobby to
// the next.
#pragma once

#include <cstddef>
#include <string>

namespace engine {
class World;
}

namespace autopilot {

struct LiveCounts {
    size_t objects = 0;        // game objects in the world
    size_t components = 0;     // their components
    size_t engineObjects = 0;  // every engine object of the process (objects, components, templates, assets)
    size_t sequences = 0;      // running coroutines
    int tweens = 0;
    int timers = 0;

    bool operator==(const LiveCounts&) const = default;
    // "objects 812, components 2301, engine objects 9120, sequences 14, tweens 3, timers 2"
    std::string Line() const;
};

LiveCounts CountLive(engine::World& world);

}  // namespace autopilot
