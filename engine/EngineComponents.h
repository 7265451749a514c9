// Makes every component type of the engine known to scene data (audio sources, animators, colliders,
// the user-interface widgets, the render components). Programs and tests call it once before they load
// scenes; calling it again is harmless.
#pragma once

namespace engine {

void RegisterEngineComponents();

}  // namespace engine
