/*
 * Hands a scene or template path to the one reader function installed for the process, kept in a
 * function-local static, and returns an error result when none is installed.
 */
#include "engine/scene/SceneFiles.h"

namespace engine {
namespace {

SceneFiles::Reader& InstalledReader() {
    static SceneFiles::Reader reader = nullptr;
    return reader;
}

}  // namespace

void SceneFiles::SetReader(Reader reader) {
    InstalledReader() = reader;
}

LoadResult SceneFiles::Read(const std::string& path, Resources& resources) {
    if (Reader reader = InstalledReader()) return reader(path, resources);
    LoadResult result;
    result.error = path + ": no scene reader (no component type is registered for scene data)";
    return result;
}

}  // namespace engine
