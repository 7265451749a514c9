/*
 * Loads the link settings through ConfigFile, with two checks that decide whether a value from the
 * file may replace its default.
 */
#include "sdk/links/LinkSettings.h"

#include <algorithm>
#include <cctype>

#include "sdk/core/ConfigFile.h"

namespace sdk {
namespace {

// A program's name or path: no spaces or control characters, and not an option.
bool IsProgram(const std::string& text) {
    // Empty is accepted first: it means no opener, and front() needs a character. "xdg-open"
    // passes; "-x" and "my opener" do not.
    return text.empty() || (text.front() != '-' && std::ranges::none_of(text, [](char c) {
                                return std::isspace(static_cast<unsigned char>(c)) ||
                                       std::iscntrl(static_cast<unsigned char>(c));
                            }));
}

bool IsStorePage(const std::string& text) {
    return (text.starts_with("https://") || text.starts_with("http://")) &&
           text.find("{id}") != std::string::npos;
}

}  // namespace

LinkSettings LinkSettings::Load(const std::string& path) {
    const ConfigFile file(path, "LinkOpener");
    LinkSettings settings;
    // The member's own default is handed in as the fallback, so defaults are written only in the
    // struct.
    settings.opener = file.String("opener", settings.opener, IsProgram,
                                  "a program's name without spaces (or empty for none)");
    settings.storePage =
        file.String("storePage", settings.storePage, IsStorePage, "an http(s) address holding {id}");
    return settings;
}

}  // namespace sdk
