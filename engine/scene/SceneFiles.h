// Reading a scene or template file into a detached tree, as scene loads and templates do. The reader is
// the data layer's scene loader (engine/data/SceneLoader.h), which builds scene objects and so sits
// above the scene: it installs itself here whenever a component type registers for scene data or a
// file is loaded through it.
#pragma once

#include <string>

#include "engine/scene/ObjectTree.h"

namespace engine {

class Resources;

struct LoadResult {
    ObjectTree tree;
    std::string error;
    bool ok() const { return error.empty(); }
};

class SceneFiles {
public:
    using Reader = LoadResult (*)(const std::string& path, Resources& resources);

    static void SetReader(Reader reader);
    // The file as the installed reader reads it; an error when none is installed.
    static LoadResult Read(const std::string& path, Resources& resources);
};

}  // namespace engine
