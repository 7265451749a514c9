/*
 * Lists a folder's .json entries without descending into subfolders, passing each name through
 * ResolveContentPath before sorting the paths that remain.
 */
#include "engine/core/JsonFiles.h"

#include <algorithm>

#include "engine/core/ContentPath.h"
#include "engine/core/Log.h"

namespace engine {

std::optional<std::vector<std::filesystem::path>> JsonFilesIn(const std::string& folder,
                                                              const std::string& what) {
    std::error_code error;
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        if (entry.path().extension() != ".json") continue;
        std::string outside;
        // Only the file name is passed, as the resolver takes paths relative to the folder.
        if (ResolveContentPath(folder, entry.path().filename().string(), outside))
            files.push_back(entry.path());
        else
            Log::Error(what + ": " + entry.path().string() + " skipped: " + outside);
    }
    // A folder that cannot be opened yields no entries, so the loop is skipped and the failure
    // shows here.
    if (error) {
        Log::Error(what + ": cannot read the folder " + folder + ": " + error.message());
        return std::nullopt;
    }
    std::sort(files.begin(), files.end());
    return files;
}

}  // namespace engine
