#include "tools/autopilot/Pilot.h"

#include <algorithm>
#include <chrono>
#include <fstream>

#include "app/session/ScriptPlayer.h"
#include "engine/core/Clock.h"
#include "engine/core/Random.h"
#include "engine/data/EnumNames.h"
#include "engine/input/InputSystem.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiSystem.h"
#include "game/data/PlayerData.h"
#include "game/data/Profile.h"
#include "game/runner/Playermove.h"
#include "game/shop/ShopEvents.h"
#include "game/shop/ShopItemCells.h"
#include "game/ui/GameControl.h"
#include "game/ui/UiEvents.h"
#include "sdk/ads/AdService.h"
#include "tools/autopilot/ResidentMemory.h"
#include "tools/autopilot/Screen.h"

namespace autopilot {
namespace {

// A person's pause after a click, for the screen's animation to play out: half a second.
constexpr int kSettleFrames = 30;
// The game's time in frames over which the fixed steps come back to the same place: 6 frames, 5 steps.
constexpr long kStepCycle = 6;
// The wheel turns for a few seconds before it shows what it gave.
constexpr int kSpinFrames = 6 * 60;
// No click for this long (the longest level takes 72 s): the game is stuck.
constexpr int kStuckFrames = 120 * 60;
// A player coming back after a night: the free spin is ready again (every seven hours).
constexpr std::int64_t kComebackSeconds = 8 * 3600;
// Of the levels that could be played by their route, about one in eight is played without a key.
constexpr unsigned kLoseOneIn = 8;

// Clicks queued before a frame happen in its input step, after the UI's pointer pass, where a tap's click
// lands (as the script player's do).
class PilotClicks final : public engine::WorldSystem {
public:
    explicit PilotClicks(engine::World& world) : world_(world) {}
    void SampleInput() override {
        auto due = std::move(due_);
        due_.clear();
        for (const engine::Ref<engine::Button>& button : due)
            if (!button || !world_.Get<engine::UiSystem>().Click(*button)) ++refused;
    }
    std::vector<engine::Ref<engine::Button>> due_;
    int refused = 0;

private:
    engine::World& world_;
};

double WallSeconds() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

template <class... Args, class Listener>
void Watch(engine::Event<Args...>& event, Listener listener, std::vector<std::function<void()>>& undo) {
    const engine::EventHandle handle = event.Add(std::move(listener));
    undo.push_back([&event, handle] { event.Remove(handle); });
}

const char* const kShopTabs[] = {"UI/Shop/Panel/Tabs/Hats", "UI/Shop/Panel/Tabs/Skins",
                                 "UI/Shop/Panel/Tabs/Pets", "UI/Shop/Panel/Tabs/Skills"};

}  // namespace

Pilot::Pilot(engine::World& world, const Routes& routes, std::uint32_t seed, int levels, std::ostream* trace)
    : world_(world), routes_(routes), random_(seed), target_(levels), trace_(trace) {
    // The clicks come after the UI's own pass in the input step.
    world_.Get<engine::UiSystem>();
    world_.Get<PilotClicks>();
    Watch(
        Playermove::onOutcome,
        [this](RunnerOutcome outcome, std::string_view reason, std::string_view by) {
            if (outcome == RunnerOutcome::Finish) won_ = true;
            if (outcome == RunnerOutcome::Revive) ++tally_.revives;
            if (outcome == RunnerOutcome::Death)
                Trace("death: " + std::string(reason) + (by.empty() ? "" : " by " + std::string(by)));
            if (outcome != RunnerOutcome::Revive) phase_ = Phase::Ended;
        },
        unwatch_);
    Watch(
        ShopEvents::itemChanged,
        [this](ShopOperation op, TypeEquipment kind, int id) {
            if (op == ShopOperation::buy) ++tally_.purchases;
            Trace(std::string(engine::EnumName(op).value_or("?")) + " " +
                  std::string(engine::EnumName(kind).value_or("?")) + " " + std::to_string(id));
        },
        unwatch_);
    Watch(
        UiEvents::wheelSpun, [this](int) { ++tally_.spins; }, unwatch_);
    Watch(
        UiEvents::settingsApplied, [this](bool, bool) { ++tally_.settings; }, unwatch_);
    Watch(
        UiEvents::screenShown,
        [this](const std::string& name, bool shown) {
            Trace(name + (shown ? " shown" : " hidden"));
            // A person looks at a screen that came up before tapping on it.
            if (shown) idleUntil_ = std::max(idleUntil_, frame_ + kSettleFrames);
            if (name == "UiMainLobby" && !shown && phase_ == Phase::Starting) phase_ = Phase::Playing;
        },
        unwatch_);
    sdk::AdService& ads = world_.Get<sdk::AdService>();
    for (const sdk::AdFormat format : {sdk::AdFormat::Rewarded, sdk::AdFormat::RewardedInterstitial})
        Watch(
            ads.Events(format).rewarded,
            [this](const sdk::AdInfo&, const sdk::AdReward&) { ++tally_.videosWatched; }, unwatch_);
}

Pilot::~Pilot() {
    for (auto it = unwatch_.rbegin(); it != unwatch_.rend(); ++it)
        (*it)();
}

unsigned Pilot::Roll(unsigned sides) {
    return static_cast<unsigned>(random_() % sides);
}

void Pilot::Trace(const std::string& line) {
    if (trace_) *trace_ << "frame " << frame_ << ": " << line << '\n';
}

bool Pilot::BeforeFrame(int number) {
    frame_ = number;
    if (trace_) errorsThisLevel_ += NewErrors();
    if (const int refused = std::exchange(world_.Get<PilotClicks>().refused, 0))
        problems_.push_back("frame " + std::to_string(number) + ": " + std::to_string(refused) +
                            " click(s) refused");
    AgeLevel();
    FreshDraws();
    if (phase_ == Phase::Starting && number > playFrame_ + kSettleFrames) {
        // The lobby stayed: PLAY did not take; the lobby is looked at again.
        Trace("PLAY did not start the level");
        phase_ = Phase::Lobby;
    }
    if (phase_ == Phase::Playing || phase_ == Phase::Starting) PressRouteKeys();
    sdk::AdService& ads = world_.Get<sdk::AdService>();
    if (const auto ad = ads.Showing()) {
        // Interstitials are closed as soon as they let; rewarded videos are watched to their end.
        if (ad->format == sdk::AdFormat::Interstitial && ad->closable && ads.PressCloseButton()) {
            ++tally_.interstitialsClosed;
            Trace("interstitial closed");
        }
        lastAction_ = number;
        return true;
    }
    const bool inPlay = phase_ == Phase::Playing || phase_ == Phase::Starting;
    if (!inPlay && LobbyUp()) {
        if (static_cast<int>(levels_.size()) >= target_) return false;
        // A level played by its route starts at the route's moment, whatever else is on the screen.
        if (byRoute_) {
            if (levelAge_ >= routeAge_) Play();
            lastAction_ = number;
            return true;
        }
    }
    if (!inPlay && number >= idleUntil_ && Act()) return true;
    if (number - lastAction_ < kStuckFrames) return true;
    std::string clickable;
    for (const std::string& path : ClickablePaths(world_))
        clickable += " " + path;
    problems_.push_back("stuck at frame " + std::to_string(number) + " with nothing clicked for " +
                        std::to_string(kStuckFrames / 60) + " s; clickable:" + clickable);
    return false;
}

// A level scene draws from the game's random generator as it comes up (fire boxes, swinging hazards,
// pick-ups, scenery). The routes were made on a fresh install, so the generator is put back where a fresh
// start had it when its first level came up, every time the game replaces its level, and a route meets
// the track it was made on. (The autopilot's own start is such a fresh start.)
void Pilot::FreshDraws() {
    const GameControl* game = GameControl::Current();
    const bool hasLevel = game && game->HasLevel();
    const engine::SceneId scene = LevelScene().id;
    if (freshSeenAt_ < 0) freshDraws_ = engine::Random::Snapshot();
    if (hadLevel_ && !hasLevel) {
        replacing_ = true;
        replaced_ = scene;
    }
    if (replacing_ && scene != replaced_ && scene != engine::kNoScene) replacing_ = false;
    if (replacing_) engine::Random::Restore(freshDraws_);
    hadLevel_ = hasLevel;
}

// The level's hazards move on the game's time from the level's load, and its physics in fixed steps of
// that time (five in every six frames), so a route plays as it was made only when the level came up in
// the same place of the fixed steps as on a fresh install, and PLAY comes as long after. Game frames are
// those the game's time moved in (not behind an ad, not while the game is paused).
void Pilot::AgeLevel() {
    const engine::Scene scene = LevelScene();
    if (scene.id != levelScene_) {
        levelScene_ = scene.id;
        if (!scene.IsValid()) return;
        seenAt_ = GameFrames();
        // The autopilot's own start is a fresh install's, as each route's was.
        if (freshSeenAt_ < 0) freshSeenAt_ = seenAt_;
        if (!loadClick_.empty()) {
            loadDelay_[loadClick_] = seenAt_ - loadClickAt_;
            Trace(scene.name + " came up " + std::to_string(seenAt_ - loadClickAt_) + " game frames after " +
                  loadClick_);
            loadClick_.clear();
        }
    }
    levelAge_ = GameFrames() - seenAt_;
}

long Pilot::GameFrames() const {
    return std::lround(world_.time().time * 60);
}

bool Pilot::InStepWithFresh() const {
    return ((seenAt_ - freshSeenAt_) % kStepCycle + kStepCycle) % kStepCycle == 0;
}

// A click that makes the game load a level (COLLECT, RETRY) waits up to a step cycle for the moment that
// brings the level up in step with a fresh install's, once the delay from that click to the level is known.
bool Pilot::PressToLoad(const char* path) {
    if (!Clickable(world_, path)) return false;
    const auto known = loadDelay_.find(path);
    if (known != loadDelay_.end() && waitedForStep_ < 2 * kStepCycle) {
        const long at = GameFrames() + known->second - freshSeenAt_;
        if ((at % kStepCycle + kStepCycle) % kStepCycle != 0) {
            ++waitedForStep_;
            return true;
        }
    }
    waitedForStep_ = 0;
    loadClick_ = path;
    loadClickAt_ = GameFrames();
    return Press(path);
}

bool Pilot::Press(const char* path) {
    engine::Button* button = Clickable(world_, path);
    if (!button) return false;
    Trace(std::string("click ") + path);
    Click(*button);
    return true;
}

void Pilot::Click(engine::Button& button) {
    world_.Get<PilotClicks>().due_.emplace_back(&button);
    lastAction_ = frame_;
    idleUntil_ = frame_ + kSettleFrames;
}

// One click a call, the first that fits what is on the screen; false when nothing fits.
bool Pilot::Act() {
    if (EndScreens()) return true;
    if (onErrand_) return Errands();
    if (!LobbyUp()) return false;
    if (!errands_.empty()) {
        onErrand_ = true;
        return Errands();
    }
    Play();
    return true;
}

// What comes up by itself between levels, front-most first.
bool Pilot::EndScreens() {
    if (Press("PopupRateGame/Panel/Stars/Star5") || Press("PopupRateGame/Panel/Confirm")) return true;
    // The reward popup: CLAIM when it offers it, else now and then its video, else NO, THANKS.
    if (Press("UI/RewardPopup/Panel/Claim")) return true;
    if (Clickable(world_, "UI/RewardPopup/Panel/Close"))
        return (Roll(2) == 0 && Press("UI/RewardPopup/Panel/Video")) || Press("UI/RewardPopup/Panel/Close");
    Profile* wallet = PlayerData::Wallet();
    if (Clickable(world_, "UI/ChestKey/Panel/Done") || Clickable(world_, "UI/ChestKey/Panel/Close")) {
        if (wallet && wallet->GetKey() > 0) {
            const unsigned first = Roll(9);
            for (unsigned n = 0; n < 9; ++n) {
                const std::string chest =
                    "UI/ChestKey/Panel/Chests/Chest" + std::to_string((first + n) % 9) + "/Closed";
                if (Press(chest.c_str())) {
                    ++tally_.chests;
                    return true;
                }
            }
        }
        return Press("UI/ChestKey/Panel/Done") || Press("UI/ChestKey/Panel/Close");
    }
    if (Clickable(world_, "UI/Win/Panel/Collect")) {
        // Now and then the video that triples the coins.
        if (Roll(3) == 0 && Press("UI/Win/Panel/X3")) return true;
        return PressToLoad("UI/Win/Panel/Collect");
    }
    if (Clickable(world_, "UI/Lose/Panel/Retry")) {
        if (!revived_ && Roll(4) == 0 && Press("UI/Lose/Panel/Revive")) {
            // Back in play after the video, without the route: the runner meets the next hazard.
            revived_ = true;
            route_ = nullptr;
            phase_ = Phase::Playing;
            return true;
        }
        return PressToLoad("UI/Lose/Panel/Retry");
    }
    return false;
}

// The lobby with its level is up: the level before it is recorded and this visit planned. False while
// something else holds the screen.
bool Pilot::LobbyUp() {
    // PLAY does nothing until the level scene behind the lobby has come up.
    const GameControl* game = GameControl::Current();
    if (!Clickable(world_, "UI/Lobby/Play") || !game || !game->HasLevel()) return false;
    if (phase_ == Phase::Ended) RecordLevel();
    if (planned_) return true;
    planned_ = true;
    ++lobbyVisits_;
    if (lobbyVisits_ % 6 == 2) {
        errands_.push_back(Errand::Comeback);
        errands_.push_back(Errand::Wheel);
    }
    if (lobbyVisits_ % 4 == 3) errands_.push_back(Errand::Shop);
    if (lobbyVisits_ % 10 == 5) errands_.push_back(Errand::Settings);
    // Errands take the route's moment: that level is played without keys, and so is about one in eight
    // of the others (never the first).
    const auto route = routes_.byScene.find(LevelScene().name);
    const bool playsBadly = !errands_.empty() || (lobbyVisits_ > 1 && Roll(kLoseOneIn) == 0);
    route_ = playsBadly || route == routes_.byScene.end() ? nullptr : &route->second;
    // A fresh install's frames all move the game's time: the route's PLAY came this long after its level.
    routeAge_ = route_ ? route_->playFrame - 1 - freshSeenAt_ : 0;
    byRoute_ = route_ && levelAge_ <= routeAge_ && InStepWithFresh();
    if (route_ && !byRoute_) Trace("the level came up out of step with its route: played without keys");
    if (!byRoute_) route_ = nullptr;
    return true;
}

void Pilot::RecordLevel() {
    LevelRecord record;
    record.number = static_cast<int>(levels_.size()) + 1;
    record.scene = scene_;
    record.lobbyScene = LevelScene().name;
    record.won = won_;
    record.errors = std::exchange(errorsThisLevel_, 0) + NewErrors();
    record.frames = frame_ - playFrame_;
    record.milliseconds = (WallSeconds() - playStart_) * 1000;
    record.residentKb = ResidentKilobytes();
    record.live = CountLive(world_);
    (won_ ? tally_.wins : tally_.losses) += 1;
    Trace("level " + std::to_string(record.number) + " " + scene_ + (won_ ? " won" : " lost") + ", " +
          record.live.Line());
    levels_.push_back(std::move(record));
    phase_ = Phase::Lobby;
}

void Pilot::Play() {
    if (!Press("UI/Lobby/Play")) return;
    planned_ = byRoute_ = false;
    scene_ = LevelScene().name;
    phase_ = Phase::Starting;
    playFrame_ = frame_;
    playStart_ = WallSeconds();
    won_ = false;
    revived_ = false;
    nextKey_ = 0;
    Trace("play " + scene_ + (route_ ? " by its route" : " without keys"));
}

void Pilot::PressRouteKeys() {
    if (!route_) return;
    engine::InputSystem& input = world_.Get<engine::InputSystem>();
    const std::vector<RouteKey>& keys = route_->keys;
    for (; nextKey_ < keys.size() && playFrame_ + keys[nextKey_].afterPlay <= frame_; ++nextKey_) {
        const engine::KeyCode key = session::ArrowKey(keys[nextKey_].direction);
        input.KeyDown(key);
        input.KeyUp(key);
    }
}

// The errand at the front, one step a call; the errand is done when its screen is closed again.
bool Pilot::Errands() {
    const auto done = [&] {
        errands_.pop_front();
        stage_ = 0;
        onErrand_ = !errands_.empty();
        return true;
    };
    switch (errands_.front()) {
        case Errand::Comeback:
            engine::Clock::Advance(kComebackSeconds);
            Trace("the clock moves 8 h on");
            return done();
        case Errand::Wheel:
            if (stage_ == 0) return Press("UI/Lobby/Spin") && ++stage_;
            if (stage_ == 1 && Clickable(world_, "UI/LuckyWheel/Panel/Close")) {
                ++stage_;
                if (Press("UI/LuckyWheel/Panel/FreeSpin")) idleUntil_ = frame_ + kSpinFrames;
                return true;
            }
            return stage_ == 2 && Press("UI/LuckyWheel/Panel/Close") && done();
        case Errand::Shop:
            if (stage_ == 0) return Press("UI/Lobby/Shop") && ++stage_;
            return ShopStep() || (Press("UI/Shop/Panel/Close") && done());
        case Errand::Settings:
            if (stage_ == 0) return Press("UI/Lobby/Settings") && ++stage_;
            // The music off and on again.
            if (stage_ == 1 || stage_ == 2) return Press("UI/Setting/Panel/Music/Switch") && ++stage_;
            return Press("UI/Setting/Panel/Close") && done();
    }
    return false;
}

// In the shop: the four tabs in turn from a seeded one, buying the first item on a tab that the wallet
// pays for; false once it bought one or looked at every tab.
bool Pilot::ShopStep() {
    // Stages 1 to 8: an odd one clicks a tab, the even one after it looks at the tab's cells.
    constexpr int kLooked = 9;
    if (stage_ >= kLooked || !Clickable(world_, "UI/Shop/Panel/Close")) return false;
    if (stage_ == 1) tabOffset_ = Roll(4);
    const unsigned tab = (tabOffset_ + static_cast<unsigned>(stage_ - 1) / 2) % 4;
    if (stage_++ % 2 == 1) {
        Press(kShopTabs[tab]);
        return true;
    }
    const Profile* wallet = PlayerData::Wallet();
    if (!wallet) return true;
    constexpr auto kCoin = static_cast<size_t>(TypeButtonBehavior::UNLOCK_BY_COIN);
    for (ItemShopCell* cell : world_.FindObjectsOfType<ItemShopCell>()) {
        // No pets: a pet's wandering draws from the game's random generator during play, which moves what
        // hazards started later draw, and the routes were made without one.
        if (cell->Kind() == TypeEquipment::PET) continue;
        if (cell->listBtnBehavior.size() <= kCoin || !cell->listBtnBehavior[kCoin]) continue;
        engine::Button& price = *cell->listBtnBehavior[kCoin];
        if (!price.IsInteractable() || cell->dataShop.numberCoinUnlock > wallet->GetGold()) continue;
        Trace("buy for " + std::to_string(cell->dataShop.numberCoinUnlock) + " coins");
        Click(price);
        stage_ = kLooked;
        return true;
    }
    return true;
}

int Pilot::NewErrors() {
    std::error_code error;
    if (errorLog_.empty() || std::filesystem::file_size(errorLog_, error) <= errorLogRead_ || error) return 0;
    std::ifstream in(errorLog_);
    in.seekg(static_cast<std::streamoff>(errorLogRead_));
    int lines = 0;
    for (std::string line; std::getline(in, line); ++lines)
        Trace(line);
    errorLogRead_ = std::filesystem::file_size(errorLog_, error);
    return lines;
}

engine::Scene Pilot::LevelScene() {
    const engine::SceneManager& scenes = world_.scenes();
    for (int n = 0; n < scenes.sceneCount(); ++n) {
        const engine::Scene scene = scenes.GetSceneAt(n);
        if (scene.buildIndex > 0 && scene.isLoaded) return scene;
    }
    return {};
}

}  // namespace autopilot
