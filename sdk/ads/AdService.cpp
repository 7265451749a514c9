/*
 * Keeps ad units as small state machines and turns what happens to them into queued callbacks.
 * Load and CreateAdView put a unit into units_, StartLoad moves it to Loading, and CompleteLoad
 * leaves it Ready or Empty. Show spends a Ready full-screen unit and fills showing_, which
 * AdvanceShowing clears when the ad ends. Results go through Queue into pending_, and Advance
 * delivers the ones that have come due before it moves the showing ad's clock. Loads and ad views
 * are refused until Advance has completed what Initialize began.
 */
#include "sdk/ads/AdService.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/scene/World.h"
#include "engine/time/Time.h"
#include "sdk/ads/AdLayout.h"

namespace sdk {
namespace {

// Clocks are sums of float frame times: this close to its time counts as due.
constexpr double kTolerance = 1e-6;

// Filled loads after n loads at this fill rate: round(n * fill), so a rate of 0.5 fills the first load,
// not the second, and so on.
int64_t FilledAfter(int64_t loads, double fill) {
    // Adding 0.5 before the floor rounds halves up. At a rate of 0.25 the running count is 0, 1,
    // 1, 1, 1, 2 after one to six loads, so the second and the sixth load fill.
    return static_cast<int64_t>(std::floor(static_cast<double>(loads) * fill + 0.5));
}

}  // namespace

const char* ToString(AdFormat format) {
    switch (format) {
        case AdFormat::Interstitial:
            return "interstitial";
        case AdFormat::Rewarded:
            return "rewarded";
        case AdFormat::RewardedInterstitial:
            return "rewarded_interstitial";
        case AdFormat::Banner:
            return "banner";
        case AdFormat::MRec:
            return "mrec";
    }
    // Reached only by a value that is none of the enumerators.
    return "unknown";
}

// time_ is a reference, not a copy, so Queue and Show read the clock of the current frame. The
// world's time object must outlive this service.
AdService::AdService(engine::World& world) : time_(world.time()) {}

AdService& AdService::Current() {
    return engine::World::Current().Get<AdService>();
}

AdEvents& AdService::Events(AdFormat format) {
    // The enumerator's value is the index, so a new format needs a larger events_ array as well as
    // a case in ToString.
    return events_[static_cast<size_t>(format)];
}

void AdService::Initialize(const std::string& sdkKey) {
    if (initializing_ || initialized_) return;
    if (sdkKey.empty()) engine::Log::Error("AdService: initialised without an SDK key");
    initializing_ = true;
    // Advance waits for a frame number above this one, so a call in frame 7 completes in frame 8
    // at the earliest.
    initFrame_ = time_.frameCount;
}

void AdService::Queue(double delay, std::function<void()> deliver) {
    // The frame number holds back even a delay of 0 until a later frame, and the running order
    // number settles ties between equal due times.
    pending_.push_back(Pending{time_.deviceTime + delay, time_.frameCount, nextOrder_++, std::move(deliver)});
}

void AdService::FailLoadSoon(AdFormat format, const std::string& adUnitId, int code, std::string message) {
    // The id and the error are captured by value because the caller's arguments may be gone by the
    // time this runs. The unit's state is not touched.
    Queue(0, [this, format, adUnitId, error = AdError{code, std::move(message)}] {
        Events(format).loadFailed.Invoke(adUnitId, error);
    });
}

void AdService::FailDisplaySoon(AdInfo info, int code, std::string message) {
    Queue(0, [this, info = std::move(info), error = AdError{code, std::move(message)}] {
        Events(info.format).displayFailed.Invoke(info, error);
    });
}

void AdService::Load(AdFormat format, const std::string& adUnitId) {
    if (!IsFullScreen(format)) {
        engine::Log::Error(std::string("AdService: a ") + ToString(format) +
                           " is made with CreateAdView, not loaded");
        return;
    }
    Events(format).loadRequested.Invoke(adUnitId);
    if (!initialized_)
        return FailLoadSoon(format, adUnitId, AdErrorCode::NotInitialized, "the SDK is not initialised");
    // This check and the one before it come ahead of the insertion below, so a refused call leaves
    // no unit behind.
    if (adUnitId.empty()) return FailLoadSoon(format, adUnitId, AdErrorCode::InvalidAdUnit, "no ad unit id");
    // An existing unit is kept as it is, so the format of an id's first use sticks: an id first
    // loaded as interstitial is refused as rewarded.
    Unit& unit = units_.try_emplace(adUnitId, Unit{format}).first->second;
    if (unit.format != format)
        return FailLoadSoon(format, adUnitId, AdErrorCode::InvalidAdUnit,
                            "ad unit " + adUnitId + " is a " + ToString(unit.format) + " unit");
    // A call while Loading shares the result of the load under way; a call while Ready brings no
    // second `loaded`.
    if (unit.state != UnitState::Empty) return;
    StartLoad(adUnitId, 0);
}

// The unit must already exist, since at() throws otherwise. The latency is read now, so changing
// the settings later does not move a load already queued. With the default latency of 0.5, a
// view's retry is due after 10 + 0.5 = 10.5 seconds.
void AdService::StartLoad(const std::string& adUnitId, double extraDelay) {
    units_.at(adUnitId).state = UnitState::Loading;
    Queue(extraDelay + settings_.latency, [this, adUnitId] { CompleteLoad(adUnitId); });
}

void AdService::CompleteLoad(const std::string& adUnitId) {
    // The reference survives handlers that add units, because map insertions do not move other
    // entries and no code here erases from units_.
    Unit& unit = units_.at(adUnitId);
    const int64_t before = FilledAfter(unit.loadsDone, settings_.fill);
    ++unit.loadsDone;
    // This load fills if counting it raises the rounded total. Both totals use the same rate, so a
    // change of settings between loads cannot by itself fill one.
    if (FilledAfter(unit.loadsDone, settings_.fill) > before) {
        // Set before the event, so that a `loaded` handler can already call Show.
        unit.state = UnitState::Ready;
        Events(unit.format).loaded.Invoke(AdInfo{adUnitId, unit.format, {}});
        return;
    }
    // Set before the event, so that a `loadFailed` handler can call Load again at once instead of
    // finding the unit still Loading.
    unit.state = UnitState::Empty;
    // Ad views keep trying on their own, as a banner's refresh does.
    if (unit.isView) StartLoad(adUnitId, kAdViewRetrySeconds);
    Events(unit.format).loadFailed.Invoke(adUnitId, AdError{AdErrorCode::NoFill, "no fill"});
}

// Looks at the unit alone: it stays true while another ad is on the screen, when Show would still
// fail with AlreadyShowing.
bool AdService::IsReady(const std::string& adUnitId) const {
    const auto it = units_.find(adUnitId);
    return it != units_.end() && !it->second.isView && it->second.state == UnitState::Ready;
}

void AdService::Show(const std::string& adUnitId, const std::string& placement) {
    const auto it = units_.find(adUnitId);
    if (it == units_.end() || it->second.isView) {
        engine::Log::Error("AdService: no full-screen ad unit \"" + adUnitId + "\" to show");
        return;
    }
    Unit& unit = it->second;
    AdInfo info{adUnitId, unit.format, placement};
    // This refusal and the next leave the unit's state alone, so an ad turned away because another
    // is showing stays Ready for a later Show.
    if (unit.state != UnitState::Ready)
        return FailDisplaySoon(std::move(info), AdErrorCode::NotReady, "the ad is not ready");
    if (showing_)
        return FailDisplaySoon(std::move(info), AdErrorCode::AlreadyShowing, "another ad is showing");
    // The ad is used up before the Fail mode is looked at, so a failed display also needs a new
    // Load. A new Load may start while this ad is still playing.
    unit.state = UnitState::Empty;
    if (settings_.watch == WatchMode::Fail)
        return FailDisplaySoon(std::move(info), AdErrorCode::DisplayFailed, "the ad failed to display");
    const double duration = IsRewarded(unit.format) ? kRewardedSeconds : kInterstitialSeconds;
    // A skipped rewarded ad gets min(2, 15) = 2 here while its duration stays 15; AdvanceShowing
    // tells the two endings apart by that gap.
    const double closeAfter =
        settings_.watch == WatchMode::Skip ? std::min(kSkipAfterSeconds, duration) : duration;
    // Its clock starts after the frame that delivers `displayed`, so that it is displayed for its full time.
    showing_ = Playing{info, duration, closeAfter, 0, time_.frameCount + 1};
    // For a Show in frame 100, `displayed` goes out in frame 101. The hold on 101 stops
    // AdvanceShowing, which runs later in that same Advance, from counting before frame 102.
    Queue(0, [this, info] { Events(info.format).displayed.Invoke(info); });
}

void AdService::CreateAdView(AdFormat format, const std::string& adUnitId, AdViewPosition position) {
    if (IsFullScreen(format)) {
        engine::Log::Error(std::string("AdService: a ") + ToString(format) +
                           " is loaded, not made an ad view");
        return;
    }
    if (!initialized_) {
        engine::Log::Error("AdService: the " + std::string(ToString(format)) + " \"" + adUnitId +
                           "\" is made before the SDK is initialised; nothing is made");
        return;
    }
    if (adUnitId.empty()) {
        engine::Log::Error(std::string("AdService: a ") + ToString(format) + " needs an ad unit id");
        return;
    }
    const auto [it, made] = units_.try_emplace(adUnitId, Unit{format});
    Unit& unit = it->second;
    // An existing unit, full-screen or view, is left unchanged, so a second call cannot move a
    // view to another position.
    if (!made) {
        engine::Log::Error("AdService: ad unit \"" + adUnitId + "\" already exists as a " +
                           ToString(unit.format) + " unit");
        return;
    }
    unit.isView = true;
    unit.position = position;
    // erase returns how many ids it removed, so this both reads the early ShowAdView and uses it
    // up.
    unit.visible = viewsShownBeforeCreation_.erase(adUnitId) > 0;
    Events(format).loadRequested.Invoke(adUnitId);
    StartLoad(adUnitId, 0);
}

void AdService::SetAdViewBackgroundColor(const std::string& adUnitId, engine::Color color) {
    const auto it = units_.find(adUnitId);
    if (it == units_.end() || !it->second.isView) {
        engine::Log::Error("AdService: no ad view \"" + adUnitId + "\" to colour");
        return;
    }
    it->second.background = color;
}

void AdService::SetAdViewHeight(const std::string& adUnitId, float heightPoints) {
    const auto it = units_.find(adUnitId);
    if (it == units_.end() || !it->second.isView) {
        engine::Log::Error("AdService: no ad view \"" + adUnitId + "\" to size");
        return;
    }
    // Written as a negation so that NaN, which fails every comparison, is refused too.
    if (!(heightPoints > 0)) {
        engine::Log::Error("AdService: ad view \"" + adUnitId + "\" cannot be " +
                           std::to_string(heightPoints) + " points high; it keeps " +
                           std::to_string(it->second.height));
        return;
    }
    it->second.height = heightPoints;
}

void AdService::ShowAdView(const std::string& adUnitId) {
    const auto it = units_.find(adUnitId);
    if (it == units_.end())
        viewsShownBeforeCreation_.insert(adUnitId);
    else if (it->second.isView)
        it->second.visible = true;
}

void AdService::HideAdView(const std::string& adUnitId) {
    // Also withdraws an early show: ShowAdView, HideAdView and then CreateAdView give a hidden
    // view.
    viewsShownBeforeCreation_.erase(adUnitId);
    const auto it = units_.find(adUnitId);
    if (it != units_.end() && it->second.isView) it->second.visible = false;
}

std::optional<AdService::ShowingAd> AdService::Showing() const {
    if (!showing_) return std::nullopt;
    // The close button depends on the time played and not on the watch mode, so an ad in Full mode
    // can be closed from 2 seconds on as well.
    return ShowingAd{showing_->info.format, showing_->info.adUnitId, showing_->info.placement,
                     std::max(0.0, showing_->duration - showing_->elapsed),
                     showing_->elapsed + kTolerance >= kSkipAfterSeconds};
}

std::vector<AdService::AdView> AdService::VisibleAdViews() const {
    std::vector<AdView> views;
    VisibleAdViews(views);
    return views;
}

// Overwrites the entries of `out` in place, keeping their strings' storage, and drops the
// leftovers at the end: three old entries and one visible view leave one. Views come in order of
// ad unit id, and one still loading or waiting for a retry is left out.
void AdService::VisibleAdViews(std::vector<AdView>& out) const {
    size_t count = 0;
    for (const auto& [id, unit] : units_) {
        if (!unit.isView || !unit.visible || unit.state != UnitState::Ready) continue;
        if (count == out.size()) out.emplace_back();
        AdView& view = out[count++];
        view.format = unit.format;
        view.adUnitId.assign(id);
        view.position = unit.position;
        view.background = unit.background;
        view.height = unit.height;
    }
    out.resize(count);
}

void AdService::ClickShowing() {
    if (!showing_) return;
    // Copies the ad's info, so the click is still reported if the ad has gone by then.
    Queue(0, [this, info = showing_->info] { Events(info.format).clicked.Invoke(info); });
}

void AdService::CloseShowing() {
    if (!showing_) return;
    // Ends the ad by moving its end to the present: a rewarded ad closed at 3 of 15 seconds gets
    // closeAfter 3, which is short of its duration and earns nothing.
    showing_->closeAfter = std::min(showing_->closeAfter, showing_->elapsed);
    // Keeps the ad up for the rest of this frame. In the next one queued events go first, so
    // `displayed` still precedes `hidden` when Show and the close share a frame.
    showing_->heldFrame = time_.frameCount;
}

bool AdService::PressCloseButton() {
    const std::optional<ShowingAd> ad = Showing();
    // The button's delay is enforced here alone; CloseShowing closes at any time.
    if (!ad || !ad->closable) return false;
    CloseShowing();
    return true;
}

bool AdService::Tap(engine::Vector2 point, engine::Vector2 screenSize) {
    // A tap anywhere else on the ad returns false and is not reported as a click.
    return showing_ && LayOutFullScreenAd(screenSize).closeButton.Contains(point) && PressCloseButton();
}

void AdService::Advance(const engine::TimeState& time) {
    if (initializing_ && time.frameCount > initFrame_) {
        // Both flags change before the event, so that its handlers can load and create views right
        // away.
        initializing_ = false;
        initialized_ = true;
        initialized.Invoke();
    }

    // Handlers may ask for more (a load after a hide); those are held for a later frame.
    std::vector<Pending> due, later;
    // The due entries are split off before any of them runs, because handlers push into pending_
    // and would invalidate a loop over it.
    for (Pending& p : pending_)
        (p.heldFrame < time.frameCount && p.due <= time.deviceTime + kTolerance ? due : later)
            .push_back(std::move(p));
    pending_ = std::move(later);
    std::sort(due.begin(), due.end(), [](const Pending& a, const Pending& b) {
        // std::sort does not keep equal elements in place, so the order number is what delivers
        // events due at the same time in the order they were queued.
        return a.due != b.due ? a.due < b.due : a.order < b.order;
    });
    for (Pending& p : due)
        p.deliver();

    // Comes after the queue, so a click queued in an earlier frame is reported before the ad
    // hides.
    AdvanceShowing(time);
}

void AdService::AdvanceShowing(const engine::TimeState& time) {
    if (!showing_ || showing_->heldFrame >= time.frameCount) return;
    showing_->elapsed += time.deviceDeltaTime;
    // The tolerance absorbs rounding: frame times that sum to a hair under 5 still end a 5-second
    // ad now, not a frame later.
    if (showing_->elapsed + kTolerance < showing_->closeAfter) return;
    const AdInfo info = showing_->info;
    // Compares the planned end, not the time played, so one long frame cannot earn a skipped ad
    // its reward: at closeAfter 2 and duration 15, elapsed may jump to 20 and this is still false.
    const bool watchedToEnd = showing_->closeAfter + kTolerance >= showing_->duration;
    // Cleared before the events, so that their handlers can show the next ad; `info` is a copy for
    // the same reason.
    showing_.reset();
    if (watchedToEnd && IsRewarded(info.format)) Events(info.format).rewarded.Invoke(info, kReward);
    Events(info.format).hidden.Invoke(info);
}

}  // namespace sdk
