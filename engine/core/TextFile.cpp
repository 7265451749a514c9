/*
 * Tests what the path is before opening it, then its size, and only then copies the bytes
 * unchanged into `out`. A failure found by these tests leaves `out` as it was.
 */
#include "engine/core/TextFile.h"

#include <filesystem>
#include <fstream>
#include <iterator>

namespace engine {

bool ReadTextFile(const std::string& path, std::string& out, std::string& error, std::size_t maxBytes) {
    std::error_code ec;
    const auto status = std::filesystem::status(path, ec);
    if (std::filesystem::is_directory(status)) {
        error = "is a folder, not a file";
        return false;
    }
    // Devices and pipes have no size to check and may never end.
    if (!ec && std::filesystem::exists(status) && !std::filesystem::is_regular_file(status)) {
        error = "is not a regular file";
        return false;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "cannot be read";
        return false;
    }
    // If the size cannot be told, `ec` is set and the limit is not applied: the file is read
    // anyway.
    const auto size = std::filesystem::file_size(path, ec);
    if (!ec && size > maxBytes) {
        // The shift turns bytes into whole MiB, rounding down: the default limit, 64u << 20,
        // prints as 64.
        error = "larger than " + std::to_string(maxBytes >> 20) + " MiB";
        return false;
    }
    out.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    if (in.bad()) {
        error = "cannot be read";
        return false;
    }
    return true;
}

}  // namespace engine
