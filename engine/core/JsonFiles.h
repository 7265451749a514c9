// The JSON files of a content folder (sound recipes, data assets), in name order so that loading them is
// the same on every machine.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace engine {

// The *.json files directly in `folder`, sorted by name, without links that lead out of it (logged);
// nothing (logged, naming `what`) when the folder cannot be read.
std::optional<std::vector<std::filesystem::path>> JsonFilesIn(const std::string& folder,
                                                              const std::string& what);

}  // namespace engine
