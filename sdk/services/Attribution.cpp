/*
 * Looks for a usable identifier in the folder's file and otherwise makes a random one and writes
 * it there. A failed write is logged, and the new identifier is returned all the same.
 */
#include "sdk/services/Attribution.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <random>

#include "engine/core/Log.h"

namespace sdk {
namespace {

constexpr size_t kDigits = 32;

bool IsIdentifier(const std::string& text) {
    // 32 digits and 4 dashes make 36 characters. The unsigned parameter matters, as isxdigit is
    // undefined for negative char values.
    return text.size() == kDigits + 4 && std::all_of(text.begin(), text.end(), [](unsigned char c) {
               return std::isxdigit(c) || c == '-';
           });
}

// A random identifier in the 8-4-4-4-12 form; not from the game's seeded generator, which replays runs.
std::string MakeIdentifier() {
    std::random_device device;
    std::string text;
    const char* hex = "0123456789abcdef";
    for (size_t i = 0; i < kDigits; ++i) {
        if (i == 8 || i == 12 || i == 16 || i == 20) text += '-';
        text += hex[device() % 16];
    }
    return text;
}

}  // namespace

std::string Attribution::DeviceIdentifier(const std::filesystem::path& dataFolder) {
    // Made once per process, so all calls without a folder get the same answer.
    static const std::string processOwn = MakeIdentifier();
    if (dataFolder.empty()) return processOwn;
    const std::filesystem::path file = dataFolder / "attribution_id";
    std::string kept;
    // A missing, empty or malformed file falls through to a new identifier.
    if (std::ifstream in(file); in && std::getline(in, kept) && IsIdentifier(kept)) return kept;
    if (std::filesystem::exists(file))
        engine::Log::Error(file.string() + ": not a device identifier; a new one is made");
    const std::string made = MakeIdentifier();
    std::ofstream out(file, std::ios::trunc);
    out << made << '\n';
    if (!out) engine::Log::Error(file.string() + ": cannot keep the device identifier");
    return made;
}

}  // namespace sdk
