// The open-link stand-in: a world system that takes the links the game asks to open. Only https:, http:
// and market: links are taken (the scheme in any case); a market link must be market://details?id=X with
// X an application identifier, and opens the store's web page for X (LinkSettings::storePage). Every
// other link is refused and logged.
//
// A taken link is handed to the program's spawner as [opener, url], one argument each, never through a
// shell. Without a spawner (headless runs, scripted windows, tests) nothing is started: the link is only
// logged, as handed on.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Event.h"
#include "engine/scene/WorldSystem.h"
#include "sdk/links/LinkSettings.h"

namespace engine {
class World;
}

namespace sdk {

class LinkOpener final : public engine::WorldSystem {
public:
    // Starts a program with exactly these arguments; false when it could not.
    using Spawner = std::function<bool(const std::vector<std::string>& argv)>;

    // Reads <content>/config/links.json when the world has a content folder.
    explicit LinkOpener(engine::World& world);

    // The current world's stand-in.
    static LinkOpener& Current();

    void SetSettings(LinkSettings settings) { settings_ = std::move(settings); }
    const LinkSettings& settings() const { return settings_; }
    // The desktop program sets SpawnProgram; empty: links are only logged.
    void SetSpawner(Spawner spawner) { spawner_ = std::move(spawner); }

    // Opens the link: true when it was taken and handed on (to the opener, or to the log without a
    // spawner); false when it was refused, there is no opener, or the opener could not start.
    bool Open(std::string_view url);
    // Every link asked for, with what Open answered.
    engine::Event<std::string, bool> linkOpened;

    // The address a taken link opens (a market link's store page), or empty when the link is refused;
    // `why` then says why.
    std::string Target(std::string_view url, std::string& why) const;

private:
    bool HandOn(std::string_view url);

    LinkSettings settings_;
    Spawner spawner_;
};

}  // namespace sdk
