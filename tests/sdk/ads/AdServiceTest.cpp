/*
 * Drives AdService frame by frame and checks what it reports about loads, full-screen shows,
 * rewards and ad views. A test calls the service, runs frames of an eighth of a second and
 * compares the strings that its event handlers collected. Load answers arrive while a frame runs,
 * so an expectation placed before Frames checks that nothing came inside the call itself. The
 * usual order is to initialise, replace the settings, load, and clear the collected events before
 * the part under test. The watch-mode test builds a world of its own for each case instead.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/World.h"
#include "sdk/ads/AdLayout.h"
#include "sdk/ads/AdService.h"
#include "support/WorldFixture.h"

namespace sdk {
namespace {

constexpr double kStep = 0.125;  // exact in binary, so clock sums hit latencies exactly

// Every event of the stand-in as "event:adUnitId" (with the error code or the reward amount), in order.
class AdServiceTest : public engine::testing::WorldTest {
protected:
    // `ads` has a default member initialiser, so it is bound before this body runs and the
    // handlers are attached ahead of a test's first call. They append through Record, so events of
    // the five formats share one list in order of arrival.
    AdServiceTest() {
        for (AdFormat format : {AdFormat::Interstitial, AdFormat::Rewarded, AdFormat::RewardedInterstitial,
                                AdFormat::Banner, AdFormat::MRec}) {
            AdEvents& e = ads.Events(format);
            e.loaded.Add([this](const AdInfo& i) { Record("loaded:" + i.adUnitId); });
            e.loadFailed.Add([this](const std::string& id, const AdError& error) {
                Record("loadFailed:" + id + ":" + std::to_string(error.code));
            });
            e.displayed.Add(
                [this](const AdInfo& i) { Record("displayed:" + i.adUnitId + "@" + i.placement); });
            e.displayFailed.Add([this](const AdInfo& i, const AdError& error) {
                Record("displayFailed:" + i.adUnitId + ":" + std::to_string(error.code));
            });
            e.clicked.Add([this](const AdInfo& i) { Record("clicked:" + i.adUnitId); });
            e.hidden.Add([this](const AdInfo& i) { Record("hidden:" + i.adUnitId); });
            e.rewarded.Add([this](const AdInfo& i, const AdReward& r) {
                Record("rewarded:" + i.adUnitId + ":" + std::to_string(r.amount));
            });
        }
    }

    // Keeps the device time of each event at the same index. Clearing `events` alone leaves
    // `times` as it is, so a test that compares times must not clear in between.
    void Record(std::string event) {
        events.push_back(std::move(event));
        times.push_back(world.time().deviceTime);
    }

    // Replaces the settings as a whole: an item left out of the text goes back to its default
    // (fill 1, latency 0.5, watch full) and does not keep the value of an earlier Use. A failed
    // ASSERT_TRUE leaves only this helper, not the test that called it.
    void Use(const char* text) {
        std::string error;
        const std::optional<AdSettings> settings = AdSettings::Parse(text, error);
        ASSERT_TRUE(settings) << error;
        ads.SetSettings(*settings);
    }

    // One frame is enough for the initialisation to complete. It adds nothing to `events`, because
    // `initialized` is not among the recorded events.
    void Initialise() {
        ads.Initialize("test-key");
        Frames(1, kStep);
        ASSERT_TRUE(ads.IsInitialized());
    }

    // Loads one ad into the unit and waits for its answer.
    void LoadAndWait(AdFormat format, const std::string& id) {
        // At latency 0.5 this runs 0.5 / 0.125 + 1 = 5 frames, one more than the answer takes. The
        // extra frame matters at latency 0, where the division gives 0 but the answer still needs
        // a frame.
        ads.Load(format, id);
        Frames(static_cast<int>(ads.settings().latency / kStep) + 1, kStep);
    }

    AdService& ads = world.Get<AdService>();
    std::vector<std::string> events;
    std::vector<double> times;
};

// The second Initialize comes while the first is still pending and must not lead to a second
// notification. Three frames are run, though one completes the work, to give a duplicate time to
// turn up.
TEST_F(AdServiceTest, InitialisationCompletesInALaterFrameOnce) {
    int calls = 0;
    ads.initialized.Add([&] { ++calls; });
    ads.Initialize("test-key");
    EXPECT_FALSE(ads.IsInitialized());
    ads.Initialize("test-key");
    Frames(3, kStep);
    EXPECT_TRUE(ads.IsInitialized());
    EXPECT_EQ(calls, 1);
}

// The refusal, code -1, does not wait for the default latency of 0.5 s, which would take four
// frames.
TEST_F(AdServiceTest, ALoadBeforeInitialisationFailsInTheNextFrame) {
    ads.Load(AdFormat::Interstitial, "inter");
    EXPECT_TRUE(events.empty());
    Frames(1, kStep);
    EXPECT_EQ(events, (std::vector<std::string>{"loadFailed:inter:-1"}));
}

TEST_F(AdServiceTest, ALoadAnswersAfterItsLatencyInRealTime) {
    Initialise();
    Use("latency=0.5");
    world.SetTimeScale(0);  // a paused game does not hold the network back
    ads.Load(AdFormat::Rewarded, "video");
    // Three frames make 0.375 s, short of the latency; the fourth reaches exactly 0.5 s and must
    // bring the answer.
    Frames(3, kStep);
    EXPECT_TRUE(events.empty());
    EXPECT_FALSE(ads.IsReady("video"));
    Frames(1, kStep);
    EXPECT_EQ(events, (std::vector<std::string>{"loaded:video"}));
    EXPECT_TRUE(ads.IsReady("video"));

    // Latency 0 still answers in a later frame, never inside the call.
    Use("latency=0");
    ads.Load(AdFormat::Interstitial, "inter");
    // The one event is still "loaded:video" from above, as the list was not cleared.
    EXPECT_EQ(events.size(), 1u);
    Frames(1, kStep);
    EXPECT_EQ(events.back(), "loaded:inter");
}

TEST_F(AdServiceTest, FillRateDecidesEachLoadOfAUnitDeterministically) {
    // One character per load in turn, F for filled and a dot for failed. The fractional rates
    // repeat every four loads: 0.25 fills the second of each four, 0.75 all but the third.
    const std::vector<std::pair<const char*, std::string>> cases = {
        {"fill=1", "FFFFFFFF"},    {"fill=0", "........"},    {"fill=0.5", "F.F.F.F."},
        {"fill=0.25", ".F...F.."}, {"fill=0.75", "FF.FFF.F"},
    };
    Initialise();
    int unit = 0;
    for (const auto& [text, expected] : cases) {
        Use(text);
        // A new id for each rate starts the unit's sequence of loads afresh, so the expected
        // pattern begins at its first character.
        const std::string id = "unit" + std::to_string(unit++);
        std::string outcomes;
        for (size_t i = 0; i < expected.size(); ++i) {
            events.clear();
            LoadAndWait(AdFormat::Interstitial, id);
            ASSERT_EQ(events.size(), 1u) << text;
            outcomes += events[0].starts_with("loaded") ? 'F' : '.';
            // After a failed load there is nothing to use up. After a filled one, the two frames
            // let the ad display and hide before the next load; the events this adds are cleared
            // at the top of the loop.
            if (ads.IsReady(id)) {
                ads.Show(id, "p");  // uses the ad up, so the unit loads again
                ads.CloseShowing();
                Frames(2, kStep);
            }
        }
        EXPECT_EQ(outcomes, expected) << text;
    }
}

TEST_F(AdServiceTest, WatchModesPlayTheShownAdOutInOrder) {
    struct Case {
        const char* settings;
        AdFormat format;
        std::vector<std::string> expected;
        double secondsOnScreen;  // from the frame it displays until it hides
    };
    const std::vector<Case> cases = {
        {"watch=full", AdFormat::Rewarded, {"displayed:u@revive", "rewarded:u:10", "hidden:u"}, 15},
        {"watch=full",
         AdFormat::RewardedInterstitial,
         {"displayed:u@revive", "rewarded:u:10", "hidden:u"},
         15},
        {"watch=full", AdFormat::Interstitial, {"displayed:u@revive", "hidden:u"}, 5},
        {"watch=skip", AdFormat::Rewarded, {"displayed:u@revive", "hidden:u"}, 2},
        {"watch=skip", AdFormat::Interstitial, {"displayed:u@revive", "hidden:u"}, 2},
        {"watch=fail", AdFormat::Rewarded, {"displayFailed:u:-5"}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.settings) + " " + ToString(c.format));
        // A fresh world for each case keeps ads, settings and clock from carrying over, so the
        // same unit id "u" can serve different formats.
        engine::World caseWorld;
        AdService& service = caseWorld.Get<AdService>();
        std::vector<std::string> seen;
        std::vector<double> at;
        AdEvents& e = service.Events(c.format);
        const auto note = [&](std::string text) {
            seen.push_back(std::move(text));
            at.push_back(caseWorld.time().deviceTime);
        };
        e.displayed.Add([&](const AdInfo& i) { note("displayed:" + i.adUnitId + "@" + i.placement); });
        e.displayFailed.Add([&](const AdInfo& i, const AdError& error) {
            note("displayFailed:" + i.adUnitId + ":" + std::to_string(error.code));
        });
        e.rewarded.Add([&](const AdInfo& i, const AdReward& r) {
            note("rewarded:" + i.adUnitId + ":" + std::to_string(r.amount));
        });
        e.hidden.Add([&](const AdInfo& i) { note("hidden:" + i.adUnitId); });

        std::string error;
        // Latency 0 has the ad ready after a single tick, whatever the watch mode.
        service.SetSettings(*AdSettings::Parse(std::string(c.settings) + ",latency=0", error));
        service.Initialize("key");
        caseWorld.Tick(kStep);
        service.Load(c.format, "u");
        caseWorld.Tick(kStep);
        ASSERT_TRUE(service.IsReady("u"));
        service.Show("u", "revive");
        EXPECT_FALSE(service.IsReady("u"));  // a shown ad is used up
        // 200 ticks are 25 s, well past the longest ad of 15 s, so a late or repeated event would
        // show up in `seen`.
        for (int i = 0; i < 200; ++i)
            caseWorld.Tick(kStep);
        EXPECT_EQ(seen, c.expected);
        ASSERT_FALSE(at.empty());
        // The first event is the display and the last the hide. A failed display leaves a single
        // event, so the difference is 0.
        EXPECT_DOUBLE_EQ(at.back() - at.front(), c.secondsOnScreen);
        EXPECT_FALSE(service.Showing());
    }
}

// As an app behind a full-screen ad on a phone, the world stands still from the frame after the show
// until the frame the ad hides, while the ad's clock runs and its events arrive.
TEST_F(AdServiceTest, AShownAdHoldsTheWorldUntilItHides) {
    Initialise();
    Use("latency=0");
    LoadAndWait(AdFormat::Rewarded, "video");
    events.clear();
    const double gameTime = world.time().time;
    ads.Show("video", "revive");
    EXPECT_FALSE(world.paused()) << "the frame that showed it has run";
    int pausedFrames = 0;
    // The limit of 1000 frames ends the loop even if the ad were never to hide; the expected count
    // is 1 + 15 / 0.125 = 121.
    while (ads.Showing() && pausedFrames < 1000) {
        Frames(1, kStep);
        pausedFrames += world.paused();
        EXPECT_EQ(world.time().time, gameTime);
    }
    EXPECT_EQ(events,
              (std::vector<std::string>{"displayed:video@revive", "rewarded:video:10", "hidden:video"}));
    EXPECT_EQ(pausedFrames, 1 + static_cast<int>(AdService::kRewardedSeconds / kStep))
        << "the frame it displays in, then its fifteen seconds, in the last of which it hides";
    // The frame in which the ad hides still counts as paused. Game time moves again in the next
    // one, by a single step, with none of the ad's seconds added.
    EXPECT_TRUE(world.paused());
    Frames(1, kStep);
    EXPECT_FALSE(world.paused());
    EXPECT_DOUBLE_EQ(world.time().time, gameTime + kStep);
}

// The close button shows once the skip time has played; a tap on it closes the ad without a reward, a
// tap elsewhere or before then does nothing.
TEST_F(AdServiceTest, TheCloseButtonShowsAfterTheSkipTimeAndATapOnItCloses) {
    Initialise();
    Use("latency=0");
    LoadAndWait(AdFormat::Rewarded, "video");
    events.clear();
    EXPECT_FALSE(ads.PressCloseButton()) << "no ad shows";
    const engine::Vector2 screen{540, 960};
    // The tap point comes from the layout for the same screen size that is passed to Tap, so the
    // test holds no button coordinates of its own.
    const engine::Vector2 close = LayOutFullScreenAd(screen).closeButton.center();
    ads.Show("video", "gift");
    // Since the first frame only displays the ad, its clock is now one step short of the skip
    // time, and a tap in the right place is still refused.
    Frames(static_cast<int>(AdService::kSkipAfterSeconds / kStep), kStep);  // the first frame displays it
    ASSERT_TRUE(ads.Showing());
    EXPECT_FALSE(ads.Showing()->closable);
    EXPECT_FALSE(ads.Tap(close, screen));
    Frames(1, kStep);
    EXPECT_TRUE(ads.Showing()->closable);
    EXPECT_FALSE(ads.Tap(screen / 2, screen)) << "the middle of the ad";
    Frames(1, kStep);
    EXPECT_TRUE(ads.Showing());
    EXPECT_TRUE(ads.Tap(close, screen));
    Frames(1, kStep);
    EXPECT_EQ(events, (std::vector<std::string>{"displayed:video@gift", "hidden:video"}));
    EXPECT_FALSE(ads.Showing());
}

TEST_F(AdServiceTest, TheShowingAdTellsItsFormatPlacementAndSecondsLeft) {
    Initialise();
    Use("latency=0");
    LoadAndWait(AdFormat::Rewarded, "video");
    ads.Show("video", "video_reward_revive");
    // The displaying frame takes nothing off the time left, so it still reads the full length; the
    // eight frames below take off 8 * 0.125 = 1 s.
    Frames(1, kStep);
    ASSERT_TRUE(ads.Showing());
    EXPECT_EQ(ads.Showing()->format, AdFormat::Rewarded);
    EXPECT_EQ(ads.Showing()->placement, "video_reward_revive");
    EXPECT_DOUBLE_EQ(ads.Showing()->secondsLeft, AdService::kRewardedSeconds);
    Frames(8, kStep);
    EXPECT_DOUBLE_EQ(ads.Showing()->secondsLeft, AdService::kRewardedSeconds - 1);
}

TEST_F(AdServiceTest, ShowingWhatIsNotReadyOrOverAnotherAdFailsToDisplay) {
    Initialise();
    Use("latency=0");
    LoadAndWait(AdFormat::Interstitial, "inter");
    LoadAndWait(AdFormat::Rewarded, "video");
    events.clear();
    ads.Show("inter", "a");
    ads.Show("video", "b");  // the interstitial is on the screen
    ads.Show("inter", "c");  // used up by the first show
    ads.Show("nothing", "d");
    Frames(1, kStep);
    // Code -4 means another ad is on the screen, -3 that the unit has no ad ready. A unit id that
    // was never loaded gives no event at all, only a log line.
    EXPECT_EQ(events, (std::vector<std::string>{"displayed:inter@a", "displayFailed:video:-4",
                                                "displayFailed:inter:-3"}));
    EXPECT_TRUE(log.Contains("no full-screen ad unit \"nothing\""));
    EXPECT_TRUE(ads.IsReady("video"));  // a refused show does not use the ad up
}

// The watch mode is the default full one, which would pay a reward if the ad played out. Closing
// after less than a second must therefore cut the reward off, while the click leaves the ad open.
TEST_F(AdServiceTest, TheViewerCanClickAndCloseEarlyWithoutAReward) {
    Initialise();
    Use("latency=0");
    LoadAndWait(AdFormat::Rewarded, "video");
    events.clear();
    ads.Show("video", "gift");
    Frames(4, kStep);
    ads.ClickShowing();
    Frames(1, kStep);
    ads.CloseShowing();
    EXPECT_TRUE(ads.Showing());  // it hides in the next frame
    Frames(1, kStep);
    EXPECT_EQ(events, (std::vector<std::string>{"displayed:video@gift", "clicked:video", "hidden:video"}));
    EXPECT_FALSE(ads.Showing());
}

// The first format to load an id keeps it. A load of that id in another format fails with -2, as
// does a load without an id, and an ad view cannot take the id either.
TEST_F(AdServiceTest, AUnitIdBelongsToOneFormat) {
    Initialise();
    Use("latency=0");
    LoadAndWait(AdFormat::Interstitial, "inter");
    events.clear();
    LoadAndWait(AdFormat::Rewarded, "inter");
    LoadAndWait(AdFormat::Rewarded, "");
    EXPECT_EQ(events, (std::vector<std::string>{"loadFailed:inter:-2", "loadFailed::-2"}));
    ads.CreateAdView(AdFormat::Banner, "inter", AdViewPosition::BottomCenter);
    EXPECT_TRUE(log.Contains("ad unit \"inter\" already exists as a interstitial unit"));
}

TEST_F(AdServiceTest, AnAdViewShownBeforeItIsMadeAppearsOnceLoadedAndRetriesAFailedLoad) {
    // The wish to show is remembered although neither the view nor the initialisation exists yet;
    // ShowAdView is not called again below.
    ads.ShowAdView("banner");
    Initialise();
    Use("fill=0,latency=0.5");
    ads.CreateAdView(AdFormat::Banner, "banner", AdViewPosition::BottomCenter);
    ads.SetAdViewBackgroundColor("banner", engine::Color(0, 0, 0, 1));
    Frames(4, kStep);
    EXPECT_EQ(events, (std::vector<std::string>{"loadFailed:banner:204"}));
    EXPECT_TRUE(ads.VisibleAdViews().empty());

    Use("fill=1,latency=0.5");
    // The failure came in the last frame run, so the retry wait plus four frames (0.5 s of
    // latency) ends exactly in the frame that loads the banner.
    Frames(static_cast<int>(AdService::kAdViewRetrySeconds / kStep) + 4, kStep);
    EXPECT_EQ(events.back(), "loaded:banner");
    EXPECT_DOUBLE_EQ(times.back() - times.front(), AdService::kAdViewRetrySeconds + 0.5);
    const std::vector<AdService::AdView> views = ads.VisibleAdViews();
    ASSERT_EQ(views.size(), 1u);
    EXPECT_EQ(views[0].format, AdFormat::Banner);
    EXPECT_EQ(views[0].position, AdViewPosition::BottomCenter);
    EXPECT_EQ(views[0].background, engine::Color(0, 0, 0, 1));
    EXPECT_EQ(views[0].height, AdService::kDefaultAdViewHeight);
    ads.SetAdViewHeight("banner", 84);
    // A height of 0 is refused with a log line and the 84 set before it stays.
    ads.SetAdViewHeight("banner", 0);
    EXPECT_TRUE(log.Contains("ad view \"banner\" cannot be 0.000000 points high"));
    EXPECT_EQ(ads.VisibleAdViews()[0].height, 84);

    ads.HideAdView("banner");
    EXPECT_TRUE(ads.VisibleAdViews().empty());
}

}  // namespace
}  // namespace sdk
