// The local ad mediation stand-in: a world system with the operations of a mediation SDK. It initialises
// in a later frame, loads full-screen ads and ad views (banners, medium rectangles) by ad unit id with the
// fill and latency of its AdSettings, shows one full-screen ad at a time for a placement and plays it out
// as the settings' watch mode says, and tells the world what is on the screen for the renderer.
//
// A full-screen ad takes the screen as on a phone: from the frame after it is shown until the frame it
// hides, the stand-in holds the world paused (World::paused), and the device's input goes to the ad
// (Tap, PressCloseButton) rather than to the game; its close button shows once kSkipAfterSeconds have
// played.
//
// Timing: everything counts the device's clock (TimeState::deviceTime), as a network and a video player
// do, so loads and shown ads go on while the game is paused, frozen offline or behind the ad. Every event
// is delivered at frame step 8 on the main thread, never inside the call that caused it nor in that
// call's frame.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/scene/WorldSystem.h"
#include "sdk/ads/AdSettings.h"
#include "sdk/ads/AdTypes.h"

namespace engine {
struct TimeState;
class World;
}  // namespace engine

namespace sdk {

class AdService final : public engine::WorldSystem {
public:
    // How long a full-screen ad plays when watched to its end, and when a Skip viewer closes it.
    static constexpr double kInterstitialSeconds = 5;
    static constexpr double kRewardedSeconds = 15;
    static constexpr double kSkipAfterSeconds = 2;
    // A failed ad view load is tried again after this long (plus the latency).
    static constexpr double kAdViewRetrySeconds = 10;
    // An ad view's height in points (see AdLayout) until it is set: a phone's standard banner.
    static constexpr float kDefaultAdViewHeight = 50;
    // What every rewarded ad unit grants.
    static inline const AdReward kReward{"coins", 10};

    explicit AdService(engine::World& world);

    // The current world's stand-in.
    static AdService& Current();

    // Applies to loads and shows requested from now on.
    void SetSettings(const AdSettings& settings) { settings_ = settings; }
    const AdSettings& settings() const { return settings_; }

    // Starts initialisation; `initialized` fires in a later frame. An empty key is logged; a second call
    // does nothing.
    void Initialize(const std::string& sdkKey);
    bool IsInitialized() const { return initialized_; }
    engine::Event<> initialized;
    // The identifier of this user for the mediation side; kept, not checked.
    void SetUserId(std::string userId) { userId_ = std::move(userId); }
    const std::string& userId() const { return userId_; }

    // The events of one format (Banner and MRec included).
    AdEvents& Events(AdFormat format);

    // Loads a full-screen ad into the unit (made on first use for that format): `loaded` or `loadFailed`
    // after the latency. Before initialisation, for an empty id or an id of another format, `loadFailed`
    // comes in the next frame. A unit already loading or loaded is left as it is.
    void Load(AdFormat format, const std::string& adUnitId);
    // The unit holds a loaded ad.
    bool IsReady(const std::string& adUnitId) const;
    // Shows the unit's loaded ad for the placement (which uses it up): `displayed`, then per the watch
    // mode `rewarded` (rewarded formats watched to the end) and `hidden`; or `displayFailed` when the
    // watch mode fails, the unit is not ready or another ad is on the screen. An unknown id is logged.
    void Show(const std::string& adUnitId, const std::string& placement);

    // Makes an ad view (Banner or MRec) of the unit at a place; it loads itself, and after a failed load
    // tries again. Needs initialisation; an empty id or another format is logged and nothing is made.
    void CreateAdView(AdFormat format, const std::string& adUnitId, AdViewPosition position);
    void SetAdViewBackgroundColor(const std::string& adUnitId, engine::Color color);
    // Its height in points; a height that is not above 0 is logged and ignored.
    void SetAdViewHeight(const std::string& adUnitId, float heightPoints);
    // Shows or hides the ad view; a show before the view is made takes effect once it is.
    void ShowAdView(const std::string& adUnitId);
    void HideAdView(const std::string& adUnitId);

    // The full-screen ad on the screen.
    struct ShowingAd {
        AdFormat format;
        std::string adUnitId;
        std::string placement;
        // Real seconds until the ad has played to its end.
        double secondsLeft;
        // Its close button shows: the viewer may skip it (a rewarded one then grants nothing).
        bool closable;
    };
    std::optional<ShowingAd> Showing() const;
    // The ad views shown and loaded, for the renderer.
    struct AdView {
        AdFormat format;
        std::string adUnitId;
        AdViewPosition position;
        engine::Color background;
        float height;  // points
    };
    std::vector<AdView> VisibleAdViews() const;
    // The same into `out`, written over what it held so that a renderer asking every frame allocates
    // nothing.
    void VisibleAdViews(std::vector<AdView>& out) const;

    // The viewer clicks the showing ad (`clicked`), or closes it now (`hidden` in the next frame, no
    // reward unless it had played to its end). Nothing when no ad shows.
    void ClickShowing();
    void CloseShowing();
    // The viewer presses the close button: closes the showing ad if the button shows; false otherwise.
    bool PressCloseButton();
    // The viewer taps the screen at a point (pixels, origin bottom left) of a screen of that size while an
    // ad shows: on the close button it presses it. True if that closed the ad.
    bool Tap(engine::Vector2 point, engine::Vector2 screenSize);

    // Frame step 8: initialisation, due events, the showing ad's clock.
    void Advance(const engine::TimeState& time) override;
    // A full-screen ad on the screen holds the world.
    bool PausesWorld() const override { return showing_.has_value(); }

private:
    enum class UnitState { Empty, Loading, Ready };
    struct Unit {
        AdFormat format;
        UnitState state = UnitState::Empty;
        int64_t loadsDone = 0;
        bool isView = false;
        bool visible = false;
        AdViewPosition position = AdViewPosition::BottomCenter;
        engine::Color background{0, 0, 0, 0};
        float height = kDefaultAdViewHeight;
    };
    struct Pending {
        double due;
        int64_t heldFrame;  // delivered only in a later frame
        uint64_t order;
        std::function<void()> deliver;
    };
    struct Playing {
        AdInfo info;
        double duration;
        double closeAfter;
        double elapsed = 0;
        int64_t heldFrame;
    };

    void Queue(double delay, std::function<void()> deliver);
    void StartLoad(const std::string& adUnitId, double extraDelay);
    void CompleteLoad(const std::string& adUnitId);
    void FailLoadSoon(AdFormat format, const std::string& adUnitId, int code, std::string message);
    void FailDisplaySoon(AdInfo info, int code, std::string message);
    void AdvanceShowing(const engine::TimeState& time);

    const engine::TimeState& time_;
    AdSettings settings_;
    bool initializing_ = false;
    bool initialized_ = false;
    int64_t initFrame_ = 0;
    std::string userId_;
    AdEvents events_[5];
    std::map<std::string, Unit> units_;
    std::set<std::string> viewsShownBeforeCreation_;
    std::vector<Pending> pending_;
    uint64_t nextOrder_ = 0;
    std::optional<Playing> showing_;
};

}  // namespace sdk
