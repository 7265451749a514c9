/*
 * Turns JSON files into named assets. LoadFolder passes each path to LoadFile, which reads the
 * text and takes the asset's name from the path; LoadText then parses it, checks its outer form
 * and hands the fields to the reader registered for its kind. Kinds must therefore be registered
 * before any file is loaded. A problem in one file is logged and ends that file alone.
 */
#include "engine/data/DataAssets.h"

#include <algorithm>
#include <filesystem>
#include <vector>

#include "engine/core/JsonFiles.h"
#include "engine/core/Log.h"
#include "engine/core/TextFile.h"
#include "engine/json/JsonText.h"

namespace engine {
namespace {

// Data assets are plain values: any reference to an object or a template is a field error.
class NoObjectsContext final : public FieldContext {
public:
    // Runs at once: a data asset has no objects whose creation would have to be awaited.
    void Defer(std::function<void()> resolve) override { resolve(); }
    GameObject* ResolvePath(std::string_view) override {
        throw FieldError("a data asset cannot refer to objects");
    }
    GameObject* ResolveTemplate(std::string_view) override {
        throw FieldError("a data asset cannot refer to templates");
    }
};

void ReportBad(std::string_view fileName, const std::string& why) {
    Log::Error("Data asset " + std::string(fileName) + ": " + why + "; not loaded");
}

}  // namespace

// A local static is built on the first call, so Register works even from another file's static
// initialisation.
std::map<std::string, DataAssets::Reader, std::less<>>& DataAssets::Kinds() {
    static std::map<std::string, Reader, std::less<>> kinds;
    return kinds;
}

bool DataAssets::LoadFile(const std::string& path) {
    std::string text, error;
    if (!ReadTextFile(path, text, error)) {
        ReportBad(path, error);
        return false;
    }
    // The stem drops the folders and the last extension only: "data/hats.v2.json" gives "hats.v2".
    return LoadText(text, std::filesystem::path(path).stem().string(), path);
}

bool DataAssets::LoadText(std::string_view text, std::string name, std::string_view fileName) {
    Json file;
    if (std::string error; !ParseJson(text, file, error)) {
        ReportBad(fileName, error);
        return false;
    }
    // The order of the tests matters: looking up a key throws on a value that is not an object,
    // and on a missing key would insert a null member.
    const bool typed = file.is_object() && file.contains("type") && file["type"].is_string();
    const bool onlyKnownKeys =
        file.is_object() && std::all_of(file.items().begin(), file.items().end(), [](const auto& item) {
            return item.key() == "type" || item.key() == "fields";
        });
    // A file that is not an object passes this test, having already failed `typed`.
    const bool fieldsAreObject = !file.is_object() || !file.contains("fields") || file["fields"].is_object();
    if (!typed || !onlyKnownKeys || !fieldsAreObject) {
        ReportBad(fileName, "must be {\"type\": kind, \"fields\": {...}} and nothing else");
        return false;
    }
    const std::string kind = file["type"].get<std::string>();
    const auto reader = Kinds().find(kind);
    if (reader == Kinds().end()) {
        ReportBad(fileName, "'" + kind + "' is not a kind of data asset");
        return false;
    }
    NoObjectsContext context;
    try {
        // Without "fields" the reader gets an empty object, so a record keeps its defaults. The
        // reader adds the asset after reading every field, so a FieldError leaves the registry as
        // it was.
        reader->second(file.contains("fields") ? file["fields"] : Json::object(), std::move(name), context);
    } catch (const FieldError& e) {
        ReportBad(fileName, e.what());
        return false;
    }
    return true;
}

int DataAssets::LoadFolder(const std::string& folder) {
    const auto files = JsonFilesIn(folder, "Data assets");
    if (!files) return 0;
    int added = 0;
    for (const auto& file : *files)
        added += LoadFile(file.string()) ? 1 : 0;
    return added;
}

}  // namespace engine
