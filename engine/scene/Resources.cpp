/*
 * Loads templates from JSON files under the content root and keeps each one, so that later calls
 * for the same path return the same root object. Reading a file is given this loader, so loads can
 * nest.
 */
#include "engine/scene/Resources.h"

#include "engine/core/ContentPath.h"
#include "engine/core/Log.h"
#include "engine/scene/SceneFiles.h"
#include "engine/scene/World.h"

namespace engine {

std::string Resources::FileOf(std::string_view path) const {
    return world_.contentRoot() + "/resources/" + std::string(path) + ".json";
}

GameObject* Resources::LoadTemplate(std::string_view path) {
    return World::Current().resources().Load(path);
}

GameObject* Resources::Load(std::string_view path) {
    std::string error;
    GameObject* root = Load(path, error);
    if (!root) Log::Error(error);
    return root;
}

GameObject* Resources::Load(std::string_view path, std::string& error) {
    if (auto it = cache_.find(path); it != cache_.end()) return it->second.roots().front();
    // Holds the paths now being read: if A contains B and B contains A, the second request for A
    // ends here instead of recursing without end.
    if (loading_.contains(path)) {
        error = "template '" + std::string(path) + "' contains itself";
        return nullptr;
    }
    if (!ResolveContentPath(world_.contentRoot() + "/resources", std::string(path) + ".json", error))
        return nullptr;
    loading_.emplace(path);
    LoadResult result = SceneFiles::Read(FileOf(path), *this);
    // Removed before the result is checked, so a failed path can be tried again.
    loading_.erase(loading_.find(path));
    if (!result.ok()) {
        error = result.error;
        return nullptr;
    }
    // The cache lookup above takes the first root unchecked and relies on this.
    if (result.tree.roots().size() != 1) {
        error = FileOf(path) + ": a template has exactly one root object";
        return nullptr;
    }
    auto [it, inserted] = cache_.emplace(std::string(path), std::move(result.tree));
    return it->second.roots().front();
}

}  // namespace engine
