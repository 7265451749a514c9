// The autopilot's player: plays level after level as a person would, frame by frame. In play it presses
// the committed route's keys for the level on screen, or none when it means to lose; between levels it
// clicks through what comes up (the win and lose screens, the reward popup, the key chests, the rate
// prompt, interstitial ads) and runs errands in the lobby: the shop (buying what the wallet allows), the
// lucky wheel (spinning when free, after coming back hours later), the settings. Its choices come from a
// seed, so that a run plays the same every time.
//
// A route is exact frames from a fresh install, so the autopilot brings each level up as a fresh install
// does: it times COLLECT and RETRY so that the level loads in the same place of the fixed physics steps,
// puts the game's random generator back where a fresh start had it as the level loads, and clicks PLAY as
// many game frames after the load as the route did. A lobby visit with errands misses that moment: its
// level is played without keys.
#pragma once

#include <cstdint>
#include <deque>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <ostream>
#include <random>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Random.h"
#include "engine/scene/SceneManager.h"
#include "tools/autopilot/LiveCounts.h"
#include "tools/autopilot/Routes.h"

namespace engine {
class Button;
class World;
}  // namespace engine

namespace autopilot {

// What the game reported of the run (its own events, not the autopilot's intentions).
struct Tally {
    int wins = 0;
    int losses = 0;
    int revives = 0;
    int purchases = 0;  // items bought with coins
    int spins = 0;      // lucky-wheel spins
    int chests = 0;     // key chests opened
    int settings = 0;   // settings switches applied
    int interstitialsClosed = 0;
    int videosWatched = 0;  // rewarded videos played to their end
};

struct LevelRecord {
    int number = 0;          // from 1
    std::string scene;       // the level played
    std::string lobbyScene;  // the level scene behind the lobby it returned to
    bool won = false;
    int frames = 0;           // from PLAY to the return to the lobby
    double milliseconds = 0;  // the wall time of those frames
    long residentKb = 0;      // at the return to the lobby
    LiveCounts live;          // at the return to the lobby
    int errors = 0;           // lines the error log gained since the previous level
};

class Pilot {
public:
    Pilot(engine::World& world, const Routes& routes, std::uint32_t seed, int levels, std::ostream* trace);
    ~Pilot();
    Pilot(const Pilot&) = delete;
    Pilot& operator=(const Pilot&) = delete;

    // Before frame `number` (from 1): looks at the screen and acts. False once the levels are played and
    // the lobby is back, or when nothing was clicked for two minutes of game time (see problems()).
    bool BeforeFrame(int number);

    // The run's error log: its new lines are told to the trace as they come, and counted per level.
    void WatchErrorLog(std::filesystem::path file) { errorLog_ = std::move(file); }

    const std::vector<LevelRecord>& levels() const { return levels_; }
    const Tally& tally() const { return tally_; }
    const std::vector<std::string>& problems() const { return problems_; }

private:
    // Starting: PLAY was clicked and the lobby has not gone yet.
    enum class Phase { Lobby, Starting, Playing, Ended };
    enum class Errand { Comeback, Wheel, Shop, Settings };

    // A seeded throw: 0 to sides - 1.
    unsigned Roll(unsigned sides);
    bool Act();
    void AgeLevel();
    long GameFrames() const;
    bool InStepWithFresh() const;
    bool PressToLoad(const char* path);
    void FreshDraws();
    bool LobbyUp();
    void RecordLevel();
    bool Press(const char* path);
    void Click(engine::Button& button);
    void Trace(const std::string& line);
    bool EndScreens();
    bool Errands();
    bool ShopStep();
    void Play();
    void PressRouteKeys();
    // The level scene loaded, if any.
    engine::Scene LevelScene();
    // The error log's lines since the last look (told to the trace).
    int NewErrors();

    engine::World& world_;
    const Routes& routes_;
    std::mt19937 random_;
    int target_;
    std::ostream* trace_;

    int frame_ = 0;
    // No click before this frame: the screen settles after the last one. A person's first tap comes half
    // a second after the lobby shows, as the routes' PLAY does (the lobby's buttons listen from its Start).
    int idleUntil_ = 30;
    int lastAction_ = 0;  // the frame of the last click
    Phase phase_ = Phase::Lobby;
    int lobbyVisits_ = 0;
    std::deque<Errand> errands_;
    bool planned_ = false;  // this lobby visit's errands are chosen
    bool onErrand_ = false;
    int stage_ = 0;  // the step of the errand under way
    unsigned tabOffset_ = 0;

    // The level in play.
    std::string scene_;
    int playFrame_ = 0;
    double playStart_ = 0;  // seconds of wall time
    engine::SceneId levelScene_ = engine::kNoScene;
    long seenAt_ = 0;        // the game frame the level scene was first seen in
    long levelAge_ = 0;      // game frames since then
    long freshSeenAt_ = -1;  // the same for the first level, as a fresh install sees it
    // The game frames from a click that loads a level (COLLECT, RETRY) to the level, by the click's path.
    std::map<std::string, long, std::less<>> loadDelay_;
    std::string loadClick_;
    long loadClickAt_ = 0;
    int waitedForStep_ = 0;
    bool byRoute_ = false;  // this visit's level is played by its route
    long routeAge_ = 0;     // the level's age at the route's PLAY
    // The generator as the first level came up, and whether a level is being replaced (and which).
    engine::RandomStream freshDraws_;
    bool hadLevel_ = false;
    bool replacing_ = false;
    engine::SceneId replaced_ = engine::kNoScene;
    bool won_ = false;
    bool revived_ = false;
    size_t nextKey_ = 0;
    const Route* route_ = nullptr;

    std::filesystem::path errorLog_;
    std::uintmax_t errorLogRead_ = 0;
    int errorsThisLevel_ = 0;

    Tally tally_;
    std::vector<LevelRecord> levels_;
    std::vector<std::string> problems_;
    std::vector<std::function<void()>> unwatch_;
};

}  // namespace autopilot
