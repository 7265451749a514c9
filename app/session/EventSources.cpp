/*
 * Connects the event log to the places where things happen. The constructor adds listeners to the
 * world's scenes and services and to the game's static events, and each listener turns its
 * arguments into one EventLog call. Nearly every hook leaves a matching step in undo_, which the
 * destructor runs; the scene listeners are the exception. The game's state machine does not exist
 * until a scene has brought its manager, so WatchStates is tried after each scene load. Without a
 * log only the scene and state hooks are made, enough to keep the last level's result.
 */
#include "app/session/EventSources.h"

#include "app/session/EventLog.h"
#include "app/session/StateHash.h"
#include "engine/data/EnumNames.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/World.h"
#include "game/flow/GameManager.h"
#include "game/runner/Playermove.h"
#include "game/services/Analytics.h"
#include "game/shop/ShopEvents.h"
#include "game/ui/MoreGamePanel.h"
#include "game/ui/UiEvents.h"
#include "sdk/ads/AdService.h"
#include "sdk/http/HttpClient.h"
#include "sdk/links/LinkOpener.h"
#include "sdk/notifications/NotificationService.h"

namespace session {
namespace {

// An id without a name in the enum is written as its number, so the state line still appears.
std::string StateName(int id) {
    const auto name = engine::EnumName(static_cast<GameState>(id));
    return name ? std::string(*name) : std::to_string(id);
}

}  // namespace

EventSources::EventSources(engine::World& world, EventLog* events) : world_(world), events_(events) {
    // Scene listeners cannot be taken out; they go with the world, and only tell while this object is
    // alive because the world outlives it and loads nothing after the run.
    world.scenes().OnSceneLoaded([this](const engine::Scene& scene, engine::LoadSceneMode) {
        // Scene and state listeners are added even without a log, so they have to test events_
        // each time.
        if (events_) events_->Scene(true, scene.buildIndex);
        // The game manager comes with the main scene and makes its state machine as it wakes.
        WatchStates();
    });
    world.scenes().OnSceneUnloaded([this](const engine::Scene& scene) {
        if (events_) events_->Scene(false, scene.buildIndex);
    });
    // Everything hooked below uses events_ without a test and relies on this return.
    if (!events_) return;
    // onOutcome is static and outlives this object; if the listener stayed in, it would call
    // through a dangling this.
    Watch(Playermove::onOutcome, [this](RunnerOutcome outcome, std::string_view reason, std::string_view by) {
        switch (outcome) {
            case RunnerOutcome::Death:
                events_->RunnerDeath(reason, by);
                break;
            case RunnerOutcome::Finish:
                events_->Runner("finish");
                break;
            case RunnerOutcome::Revive:
                events_->Runner("revive");
                break;
        }
    });
    // The observer is installed by a setter and is not an Event, so Watch cannot take it; the undo
    // step is added by hand and must follow each such call.
    engine::PlayerPrefs::SetWriteObserver(
        [this](std::string_view key, const engine::PrefsValue& value) { events_->Prefs(key, value); });
    undo_.push_back([] { engine::PlayerPrefs::SetWriteObserver({}); });
    Analytics::SetObserver(
        [this](const std::string& name, const nlohmann::json& params) { events_->Analytics(name, params); });
    undo_.push_back([] { Analytics::SetObserver(nullptr); });
    Watch(UiEvents::screenShown,
          [this](const std::string& name, bool shown) { events_->Screen(name, shown); });
    Watch(UiEvents::messageShown, [this](const std::string& text) { events_->Toast(text); });
    Watch(UiEvents::wheelSpun, [this](int slot) { events_->Write("wheel", {{"slot", slot}}); });
    Watch(UiEvents::settingsApplied, [this](bool music, bool sound) {
        events_->Write("settings", {{"music", music}, {"sound", sound}});
    });
    Watch(ShopEvents::itemChanged, [this](ShopOperation op, TypeEquipment kind, int id) {
        // A value without a name in its enum is logged as "?" and the line is still written.
        events_->Write("shop", {{"op", std::string(engine::EnumName(op).value_or("?"))},
                                {"kind", std::string(engine::EnumName(kind).value_or("?"))},
                                {"id", id}});
    });
    Watch(MoreGamePanel::onFill, [this](const std::vector<std::string>& tiles) {
        events_->Write("promo", {{"op", "fill"}, {"tiles", tiles}});
    });
    // Watch keeps a reference to each event for its undo step, so the services fetched from the
    // world here must still exist when the destructor runs.
    WatchAds(world.Get<sdk::AdService>());
    Watch(world.Get<sdk::LinkOpener>().linkOpened, [this](const std::string& url, bool opened) {
        events_->Write("link", {{"url", url}, {"opened", opened}});
    });
    WatchNotifications(world.Get<sdk::NotificationService>());
    Watch(world.Get<sdk::HttpClient>().answered,
          [this](const sdk::HttpRequest& q, const sdk::HttpResponse& r) {
              events_->Write("http", {{"method", q.method}, {"url", q.url}, {"status", r.status}});
          });
}

EventSources::~EventSources() {
    // Must run while the world and its services are alive, since the steps call Remove on their
    // events.
    for (auto it = undo_.rbegin(); it != undo_.rend(); ++it)
        (*it)();
}

void EventSources::WatchStates() {
    GameManager* manager = GameManager::Instance();
    // Called after every scene load, so a machine already hooked is skipped; a second listener on
    // it would write each state twice. A new manager brings a different machine, which is hooked
    // in its turn.
    if (!manager || !manager->gameStateController || manager->gameStateController.get() == machine_) return;
    GameFSM* machine = manager->gameStateController.get();
    machine_ = machine;
    const engine::EventHandle handle = machine->onStateEntered.Add([this](int state) {
        if (events_) events_->State(StateName(state));
        if (state != static_cast<int>(GameState::END_GAME)) return;
        // The hash is taken as the end state is entered, so its line follows the END_GAME state
        // line directly.
        if (events_) events_->Write("hash", {{"value", HashText(HashGameState(world_))}});
        // The manager is looked up again at each event and not captured, as the level it holds
        // changes during a run and there may be none.
        const GameManager* current = GameManager::Instance();
        const LevelManager* level = current ? current->currentLevelManager.get() : nullptr;
        if (!level) return;
        // A result that is neither Win nor Lose leaves the earlier level's result in place.
        if (level->Result() == LevelResult::Win) lastResult_ = "win";
        if (level->Result() == LevelResult::Lose) lastResult_ = "lose";
    });
    // The machine goes with its game manager, which may be gone by then.
    undo_.push_back([machine, handle] {
        const GameManager* current = GameManager::Instance();
        // The captured pointer is only compared at first; it is followed only if the current
        // manager still owns that machine, so one already destroyed is left alone.
        if (current && current->gameStateController.get() == machine) machine->onStateEntered.Remove(handle);
    });
}

// Both events write type "notification". Changes carry the operation's own name, while a delivery
// is marked "delivered" and adds the title and text.
void EventSources::WatchNotifications(sdk::NotificationService& notifications) {
    Watch(notifications.changed, [this](sdk::NotificationOp op, const sdk::ScheduledNotification& n) {
        events_->Write("notification", {{"op", std::string(engine::EnumName(op).value_or("?"))},
                                        {"channel", n.channel},
                                        {"fire", n.notification.fireTime.ToString()}});
    });
    Watch(notifications.delivered, [this](const sdk::ScheduledNotification& n) {
        events_->Write("notification", {{"op", "delivered"},
                                        {"channel", n.channel},
                                        {"fire", n.notification.fireTime.ToString()},
                                        {"title", n.notification.title},
                                        {"text", n.notification.text}});
    });
}

void EventSources::WatchAds(sdk::AdService& ads) {
    // The stand-in tells of load requests and what became of loads and shows.
    for (const sdk::AdFormat format : {sdk::AdFormat::Interstitial, sdk::AdFormat::Rewarded,
                                       sdk::AdFormat::RewardedInterstitial, sdk::AdFormat::Banner}) {
        sdk::AdEvents& e = ads.Events(format);
        // Each listener gets its own copy of this lambda, and with it the format's name, because
        // the listeners live on after the loop has moved to the next format.
        const auto log = [this, name = std::string(sdk::ToString(format))](const char* op,
                                                                           const std::string& placement) {
            events_->Ad(name, op, placement);
        };
        // A load request has no AdInfo to take a placement from, so it is logged with an empty
        // one, as is a failed load.
        Watch(e.loadRequested, [log](const std::string&) { log("load", ""); });
        Watch(e.loaded, [log](const sdk::AdInfo& info) { log("loaded", info.placement); });
        Watch(e.loadFailed, [log](const std::string&, const sdk::AdError&) { log("failed", ""); });
        Watch(e.displayed, [log](const sdk::AdInfo& info) { log("show", info.placement); });
        // A failed show is logged as "failed" just like a failed load; what sets it apart is the
        // placement, which a failed load leaves empty.
        Watch(e.displayFailed,
              [log](const sdk::AdInfo& info, const sdk::AdError&) { log("failed", info.placement); });
        Watch(e.rewarded,
              [log](const sdk::AdInfo& info, const sdk::AdReward&) { log("reward", info.placement); });
        Watch(e.hidden, [log](const sdk::AdInfo& info) { log("hidden", info.placement); });
    }
}

}  // namespace session
