// Reads scene and template files (JSON) into detached object trees. The form of a file:
//
//   {"objects": [ {"name": "Hammer", "tag": "Trap", "active": true,
//                  "position": [0, 1, 20], "rotation": [0, 90, 0], "scale": [1, 1, 1],
//                  "components": [ {"type": "Hammer", "enabled": true, "fields": {"speed": 2}} ],
//                  "children": [ ... ] },
//                { "template": "Track/Coin", "name": "Coin1", "position": [2.5, 1, 30],
//                  "components": [ {"type": "Coin", "fields": {"value": 2}} ] } ]}
//
// A "template" entry is a copy of that template; its "components" set fields on the copy's component of
// that type (or add one), its "children" are added under it. Any error leaves nothing loaded and names
// the file, the object and the field.
#pragma once

#include <string>
#include <string_view>

#include "engine/scene/SceneFiles.h"

namespace engine {

class Resources;

class SceneLoader {
public:
    // Makes this the reader of the scene's loads and templates (engine/scene/SceneFiles.h); the load
    // functions below and every component registration call it.
    static void Install();
    static LoadResult LoadFile(const std::string& path, Resources& resources);
    // `fileName` is only used in error messages.
    static LoadResult LoadText(std::string_view text, std::string_view fileName, Resources& resources);
};

}  // namespace engine
