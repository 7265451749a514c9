// What the autopilot sees of the screen: the buttons a tap could click now, found by their object paths
// (docs/scripting.md lists the main ones).
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace engine {
class Button;
class GameObject;
class World;
}  // namespace engine

namespace autopilot {

// The button at a path of names from a root object ("UI/Lobby/Play") when it takes clicks now (active,
// enabled and interactable); nullptr otherwise.
engine::Button* Clickable(engine::World& world, std::string_view path);

// The path of names from the object's root down to it.
std::string PathOf(const engine::GameObject& object);

// The paths of every button that takes clicks now, in scene order: what a stuck autopilot reports.
std::vector<std::string> ClickablePaths(engine::World& world);

}  // namespace autopilot
