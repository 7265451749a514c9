// Templates by resource path ("Pets/PET_1" is content/resources/Pets/PET_1.json), loaded on first use
// and kept for the life of the world. A template is a detached object tree: it never wakes; copies of
// it (Instantiate) do.
#pragma once

#include <map>
#include <set>
#include <string>
#include <string_view>

#include "engine/scene/ObjectTree.h"

namespace engine {

class World;

class Resources {
public:
    explicit Resources(World& world) : world_(world) {}

    // The template's root, or nullptr (logged) when the file is missing or bad.
    GameObject* Load(std::string_view path);
    // The same, with the reason instead of a log line (the scene loader reports it as a field error).
    GameObject* Load(std::string_view path, std::string& error);
    // The current world's template.
    static GameObject* LoadTemplate(std::string_view path);

    std::string FileOf(std::string_view path) const;

private:
    World& world_;
    std::map<std::string, ObjectTree, std::less<>> cache_;
    std::set<std::string, std::less<>> loading_;
};

}  // namespace engine
