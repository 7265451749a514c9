// How the solver plays a level scene: the program's own run (session::Run) as a fresh install on that
// level, headless, with no services server and a network that is always there (so that nothing of the
// machine moves a frame), PLAY clicked by a start script. And what the solver reads of the run each frame.
#pragma once

#include <filesystem>
#include <string>

#include "app/session/Options.h"
#include "engine/object/Ref.h"
#include "game/runner/Playermove.h"

namespace engine {
class World;
}

namespace solver {

// The script line that starts a level from the lobby, first in every route.
inline constexpr const char* kStartLine = "0.5 click UiMainLobby.btnHide";

// The options of a run of `level` from `contentDir` playing the script at `scriptFile`.
session::Options LevelRunOptions(const std::string& contentDir, const std::string& level,
                                 const std::filesystem::path& scriptFile);

// Writes `text` to `path`; false when it cannot.
bool WriteTextFile(const std::filesystem::path& path, const std::string& text);

// The runner of the loaded level as the solver reads it after each frame.
class RunnerWatch {
public:
    // Reads the world after a frame.
    void AfterFrame(engine::World& world);

    // The level's runner, once a level with one has loaded.
    Playermove* runner() const { return runner_.get(); }
    // The runner has had a move step: the level is in play (or was, until it died or finished).
    bool started() const { return started_; }
    bool dead() const;
    bool finished() const;
    // The runner's z when the level loaded, and the finish line's (nothing without one).
    float startZ() const { return startZ_; }
    bool hasFinish() const { return hasFinish_; }
    float finishZ() const { return finishZ_; }

private:
    engine::Ref<Playermove> runner_;
    bool started_ = false;
    float startZ_ = 0;
    bool hasFinish_ = false;
    float finishZ_ = 0;
};

}  // namespace solver
