/*
 * Turns recipe files into named clips, from folder to file to text to single recipe. Faults in
 * reading or in the outer form drop the whole file, while a RecipeError drops one recipe and the
 * loop goes on. Good recipes are added as deferred clips; Synthesize instead renders at once and
 * hands the clip to its caller.
 */
#include "engine/audio/AudioLibrary.h"

#include <set>

#include "engine/assets/Assets.h"
#include "engine/audio/SoundSynth.h"
#include "engine/core/JsonFiles.h"
#include "engine/core/Log.h"
#include "engine/core/TextFile.h"
#include "engine/json/JsonText.h"

namespace engine {
namespace {

using Json = nlohmann::json;

// How messages name a recipe: by its name when it has a usable one, else by its place in the file.
std::string Describe(const Json& recipe, size_t index) {
    if (recipe.is_object() && recipe.contains("name") && recipe["name"].is_string()) {
        // Appended rather than concatenated: GCC 12 at -O3 warns falsely about "'" + name.
        std::string quoted(1, '\'');
        quoted.append(recipe["name"].get<std::string>()).push_back('\'');
        return quoted;
    }
    // Counts from 1, so the first unnamed recipe is "number 1".
    return "number " + std::to_string(index + 1);
}

void ReportBad(std::string_view fileName, const std::string& recipe, const std::string& why) {
    Log::Error("Sound recipe " + recipe + " in " + std::string(fileName) + ": " + why + "; skipped");
}

}  // namespace

int AudioLibrary::LoadRecipes(const std::string& path) {
    std::string text, error;
    if (!ReadTextFile(path, text, error)) {
        Log::Error("Sound recipes: " + path + ": " + error);
        return 0;
    }
    return LoadRecipesText(text, path);
}

int AudioLibrary::LoadFolder(const std::string& folder) {
    const auto files = JsonFilesIn(folder, "Sound recipes");
    if (!files) return 0;
    int added = 0;
    for (const auto& file : *files)
        added += LoadRecipes(file.string());
    return added;
}

int AudioLibrary::LoadRecipesText(std::string_view text, std::string_view fileName) {
    Json file;
    if (std::string error; !ParseJson(text, file, error)) {
        Log::Error("Sound recipes: " + std::string(fileName) + ": " + error);
        return 0;
    }
    // The size test refuses any key beside "sounds", so a misspelt or stray one is reported rather
    // than ignored.
    if (!file.is_object() || !file.contains("sounds") || !file["sounds"].is_array() || file.size() != 1) {
        Log::Error("Sound recipes: " + std::string(fileName) +
                   " must be {\"sounds\": [recipes]} and nothing else");
        return 0;
    }
    int added = 0;
    std::set<std::string> names;
    const Json& recipes = file["sounds"];
    for (size_t i = 0; i < recipes.size(); ++i) {
        // Described before parsing, because the catch below has no parsed recipe to take a name
        // from.
        const std::string described = Describe(recipes[i], i);
        try {
            SoundRecipe recipe = ParseSoundRecipe(recipes[i]);
            // The set lives for one text only: within it the first recipe of a name wins, while a
            // later file may reuse the name and replace the clip.
            if (!names.insert(recipe.name).second) throw RecipeError("a second recipe of that name");
            // Copied first, since the recipe is moved away in the same call that passes the name,
            // and arguments have no fixed order of evaluation.
            std::string name = recipe.name;
            Assets::Add<AudioClip>(
                std::move(name), std::make_shared<const AudioClip>(SoundSynth::Deferred(std::move(recipe))));
            ++added;
        } catch (const RecipeError& e) {
            ReportBad(fileName, described, e.what());
        }
    }
    return added;
}

std::shared_ptr<const AudioClip> AudioLibrary::Synthesize(const Json& recipe, std::string_view fileName) {
    try {
        return std::make_shared<const AudioClip>(SoundSynth::Render(ParseSoundRecipe(recipe)));
    } catch (const RecipeError& e) {
        // A lone recipe has no place in a list, so index 0 makes an unnamed one "number 1".
        ReportBad(fileName, Describe(recipe, 0), e.what());
        return nullptr;
    }
}

}  // namespace engine
