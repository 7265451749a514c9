#include "engine/core/ContentPath.h"

#include <algorithm>
#include <filesystem>

namespace engine {
namespace {

namespace fs = std::filesystem;

// True when `inner` is `outer` or lies below it; both normal and absolute.
bool IsWithin(const fs::path& inner, const fs::path& outer) {
    return std::mismatch(outer.begin(), outer.end(), inner.begin(), inner.end()).first == outer.end();
}

}  // namespace

std::optional<std::string> ResolveContentPath(const std::string& folder, std::string_view relative,
                                              std::string& error) {
    const std::string quoted = "'" + std::string(relative) + "'";
    if (relative.empty()) {
        error = "an empty path";
        return std::nullopt;
    }
    if (relative.find('\0') != std::string_view::npos) {
        error = "a path with a NUL byte";
        return std::nullopt;
    }
    const fs::path path(relative);
    if (path.is_absolute() || path.has_root_name() || path.has_root_directory()) {
        error = quoted + " is absolute; content paths are relative to the content folder";
        return std::nullopt;
    }
    const fs::path normal = path.lexically_normal();
    if (!normal.empty() && *normal.begin() == "..") {
        error = quoted + " leads out of the content folder";
        return std::nullopt;
    }
    // Links are followed as far as the path exists; what they lead to must still be inside.
    std::error_code ec;
    const fs::path root = fs::weakly_canonical(fs::absolute(folder, ec), ec);
    const fs::path target = ec ? fs::path() : fs::weakly_canonical(root / normal, ec);
    if (ec || !IsWithin(target, root)) {
        error = quoted + " leads out of the content folder through a link";
        return std::nullopt;
    }
    return folder + "/" + std::string(relative);
}

}  // namespace engine
