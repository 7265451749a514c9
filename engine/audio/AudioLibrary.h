// Loads the game's sound recipes (format in SoundRecipe.h) and adds each clip to the named assets, so
// scene data can refer to "Coin" or "LobbyMusic". The clips are deferred: synthesised on first use, or
// ahead by a ClipPreparer where a device will play them. A bad recipe never stops the rest.
#pragma once

#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "engine/audio/AudioClip.h"

namespace engine {

class AudioLibrary {
public:
    // Reads a recipe file and adds a clip for every good recipe (a name already taken, from an earlier
    // file, is replaced). A bad recipe is logged as an error naming the file and the recipe and skipped; a
    // missing or unreadable file is logged and adds nothing. Returns the number of clips added.
    static int LoadRecipes(const std::string& path);
    // Every *.json file of a folder, in name order; a missing folder is logged. Returns the clips added.
    static int LoadFolder(const std::string& folder);
    // The same from a text; `fileName` names it in messages.
    static int LoadRecipesText(std::string_view text, std::string_view fileName);
    // One recipe object to a clip (not added to the assets), or nullptr after logging why.
    static std::shared_ptr<const AudioClip> Synthesize(const nlohmann::json& recipe,
                                                       std::string_view fileName);
};

}  // namespace engine
