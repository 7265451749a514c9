/*
 * Decides which address a link opens and passes it on. Open calls HandOn and reports the outcome
 * to linkOpened, for refused links too. HandOn asks Target for the address, where an empty result
 * means refused, and gives it to the spawner or, when there is none, only to the log. Target
 * starts nothing itself, so it can be asked about a link without opening it.
 */
#include "sdk/links/LinkOpener.h"

#include <algorithm>
#include <cctype>

#include "engine/core/Log.h"
#include "engine/scene/World.h"

namespace sdk {
namespace {

constexpr std::string_view kMarketDetails = "details?id=";

std::string Lower(std::string_view text) {
    std::string lower(text);
    std::ranges::transform(lower, lower.begin(), [](unsigned char c) { return std::tolower(c); });
    return lower;
}

// Characters a URL may hold as they are (RFC 3986): printable ASCII but space, quotes, angle brackets,
// braces, the backslash, the caret, the backtick and the bar, which must come percent-encoded.
bool IsUrlCharacter(char c) {
    // Bytes from 0x80 up fail whether char is signed or not: they are either negative, so below
    // the space, or not below 0x7f.
    return c > ' ' && c < 0x7f && std::string_view("\"<>\\^`{|}").find(c) == std::string_view::npos;
}

// An application identifier: dot-separated parts of letters, digits and '_', each starting with a letter.
bool IsApplicationId(std::string_view id) {
    if (id.empty()) return false;
    // True while the next character must open a part. "com.example.game_2" passes; "com..game" and
    // "com.2x" fail in the loop, and "com." fails at the end because a part is still due.
    bool partStart = true;
    for (const char c : id) {
        const auto u = static_cast<unsigned char>(c);
        if (c == '.') {
            if (partStart) return false;
            partStart = true;
            continue;
        }
        if (partStart ? !std::isalpha(u) : !(std::isalnum(u) || c == '_')) return false;
        partStart = false;
    }
    return !partStart;
}

}  // namespace

LinkOpener::LinkOpener(engine::World& world) {
    if (!world.contentRoot().empty())
        settings_ = LinkSettings::Load(world.contentRoot() + "/config/links.json");
}

LinkOpener& LinkOpener::Current() {
    return engine::World::Current().Get<LinkOpener>();
}

std::string LinkOpener::Target(std::string_view url, std::string& why) const {
    if (url.empty()) {
        why = "an empty link";
        return {};
    }
    // Covers the whole link before it is split, so the http(s) branch can return it unchanged.
    if (!std::ranges::all_of(url, IsUrlCharacter)) {
        why = "a character a link cannot hold as it is (a space, a quote, a control character, ...)";
        return {};
    }
    const size_t colon = url.find(':');
    // Without a colon the scheme is empty and the link falls through to the last refusal; "HTTPS"
    // becomes "https".
    const std::string scheme = Lower(url.substr(0, colon == std::string_view::npos ? 0 : colon));
    const std::string_view rest = colon == std::string_view::npos ? url : url.substr(colon + 1);
    if (scheme == "https" || scheme == "http") {
        if (!rest.starts_with("//") || rest.size() == 2 || rest[2] == '/') {
            why = "an http(s) link without a host";
            return {};
        }
        return std::string(url);
    }
    if (scheme == "market") {
        const std::string_view details = rest.starts_with("//") ? rest.substr(2) : std::string_view();
        const std::string_view id =
            details.starts_with(kMarketDetails) ? details.substr(kMarketDetails.size()) : std::string_view();
        if (!IsApplicationId(id)) {
            why = "a market link that is not market://details?id= and an application identifier";
            return {};
        }
        std::string page = settings_.storePage;
        // SetSettings does not check the page, so {id} may be absent, and replace at npos would
        // throw. The 4 is the length of "{id}".
        if (const size_t at = page.find("{id}"); at != std::string::npos) page.replace(at, 4, id);
        return page;
    }
    why = "only https:, http: and market: links are opened";
    return {};
}

bool LinkOpener::Open(std::string_view url) {
    const bool opened = HandOn(url);
    linkOpened.Invoke(std::string(url), opened);
    return opened;
}

bool LinkOpener::HandOn(std::string_view url) {
    std::string why;
    const std::string target = Target(url, why);
    if (target.empty()) {
        engine::Log::Error("LinkOpener: refused \"" + std::string(url) + "\": " + why);
        return false;
    }
    // Tested before the opener, so without a spawner a taken link answers true even when no opener
    // is set.
    if (!spawner_) {
        engine::Log::Info("LinkOpener: " + target + " (no desktop to open it on)");
        return true;
    }
    if (settings_.opener.empty()) {
        engine::Log::Warning("LinkOpener: no opener is set; " + target + " is not opened");
        return false;
    }
    return spawner_({settings_.opener, target});
}

}  // namespace sdk
