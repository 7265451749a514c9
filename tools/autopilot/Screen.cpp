/*
 * Resolves slash-separated object names to buttons and builds such paths from objects, so the
 * paths listed for a stuck run have the form that Clickable takes.
 */
#include "tools/autopilot/Screen.h"

#include "engine/scene/World.h"
#include "engine/ui/Button.h"

namespace autopilot {

engine::Button* Clickable(engine::World& world, std::string_view path) {
    const auto slash = path.find('/');
    // Without a slash, the whole path is the root's name; "UI/Lobby/Play" splits into "UI" and
    // "Lobby/Play".
    const std::string_view root = path.substr(0, slash);
    // Roots may share a name. One being destroyed or lacking the rest of the path is passed over,
    // but the first that resolves decides the answer, even if its button is missing or not
    // interactable.
    for (const auto& object : world.objects()) {
        if (object->transform()->parent() || object->name() != root || object->IsDestroyRequested()) continue;
        engine::GameObject* target = object.get();
        if (slash != std::string_view::npos) {
            engine::Transform* found = object->transform()->Find(path.substr(slash + 1));
            if (!found) continue;
            target = found->gameObject();
        }
        engine::Button* button = target->GetComponent<engine::Button>();
        return button && button->IsInteractable() ? button : nullptr;
    }
    return nullptr;
}

std::string PathOf(const engine::GameObject& object) {
    std::string path = object.name();
    for (const engine::Transform* t = object.transform()->parent(); t; t = t->parent())
        path = t->gameObject()->name() + "/" + path;
    return path;
}

std::vector<std::string> ClickablePaths(engine::World& world) {
    std::vector<std::string> paths;
    for (engine::Button* button : world.FindObjectsOfType<engine::Button>())
        if (button->IsInteractable()) paths.push_back(PathOf(*button->gameObject()));
    return paths;
}

}  // namespace autopilot
