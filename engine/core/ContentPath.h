// Paths that content names (build list entries, template and controller names) stay inside their folder:
// a file of the game's data can never make the game read /etc/passwd or a file beside the content.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace engine {

// `folder` + "/" + `relative` when that names a place inside `folder`; nothing, with the reason in
// `error`, when `relative` is empty, absolute, climbs out through "..", or leads out through a symbolic
// link. The file need not exist.
std::optional<std::string> ResolveContentPath(const std::string& folder, std::string_view relative,
                                              std::string& error);

}  // namespace engine
