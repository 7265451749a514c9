// Reading a whole file that should be text (content, scripts), with a plain reason when it cannot be.
#pragma once

#include <cstddef>
#include <string>

namespace engine {

// Far above any file of ours; keeps a wrong path (a disk image, a device) from filling memory.
inline constexpr std::size_t kMaxTextFileBytes = 64u << 20;

// The file's bytes in `out`; false with `error` ("is a folder, not a file", "cannot be read", ...; the
// caller adds the path) when it is not a readable regular file of at most maxBytes.
bool ReadTextFile(const std::string& path, std::string& out, std::string& error,
                  std::size_t maxBytes = kMaxTextFileBytes);

}  // namespace engine
