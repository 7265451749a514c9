// The settings popup on the game's own content, where the scene binds each switch's flip ahead of the
// popup's own listener: the texts from the stored settings, what a switch tap changes, stores and clicks,
// and the pause while it is open, from the lobby's and from the top bar's settings buttons.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/audio/AudioSystem.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/time/Time.h"
#include "game/audio/SoundManager.h"
#include "game/runner/Playermove.h"
#include "game/track/volumesouce.h"
#include "game/ui/UISetting.h"
#include "game/ui/UiController.h"
#include "game/ui/UiEvents.h"
#include "sdk/links/LinkOpener.h"
#include "tests/game/scenario/ScenarioFixture.h"

namespace game::testing {
namespace {

class SettingsTest : public ScenarioTest {
protected:
    SettingsTest() {
        UiEvents::settingsApplied.Add([this](bool music, bool sound) { applied.push_back({music, sound}); });
        UiEvents::screenShown.Add([this](const std::string& name, bool shown) {
            if (name == "UISetting") settingsShown.push_back(shown);
        });
    }
    UiController& ui() const { return *GameManager::Instance()->uiController; }
    UISetting& settings() const { return *world.FindObjectOfType<UISetting>(true); }
    bool Click(engine::Button* button) { return button && world.Get<engine::UiSystem>().Click(*button); }
    // Opens the popup from the lobby's settings button and lets it take its first frame.
    void OpenFromLobby() {
        ASSERT_TRUE(Click(ui().uiMainLobby->btnSetting.get()));
        Frame();
    }
    // The click sounds a tap starts: the voices it adds (a tap starts no other sound).
    int ClicksOf(engine::Button* button) {
        const int before = world.Get<engine::AudioSystem>().voiceCount();
        EXPECT_TRUE(Click(button));
        return world.Get<engine::AudioSystem>().voiceCount() - before;
    }
    std::string MusicText() const { return settings().txtMusic->text; }
    std::string SoundText() const { return settings().txtSound->text; }
    const engine::AudioSource& Music() const { return *SoundManager::Instance()->bgMusic; }
    const engine::AudioSource& Effects() const { return *SoundManager::Instance()->fxSound; }

    std::vector<std::pair<bool, bool>> applied;
    std::vector<bool> settingsShown;
};

// The texts come from the stored settings when the popup is made, whatever the flags (on at every start).
struct TextCase {
    const char* label;
    int music, sound;  // stored; -1 for none (a fresh install)
    const char* musicText;
    const char* soundText;
};

class SettingsTextTest : public SettingsTest, public ::testing::WithParamInterface<TextCase> {};

TEST_P(SettingsTextTest, TheTextsShowTheStoredSettings) {
    const TextCase c = GetParam();
    if (c.music >= 0) engine::PlayerPrefs::SetInt("MusicSetting", c.music);
    if (c.sound >= 0) engine::PlayerPrefs::SetInt("SoundSetting", c.sound);
    OpenLobby();
    OpenFromLobby();
    EXPECT_EQ(MusicText(), c.musicText);
    EXPECT_EQ(SoundText(), c.soundText);
    EXPECT_EQ(UISetting::musicflag, 1);
    EXPECT_EQ(volumesouce::volumesound, 1);
}

INSTANTIATE_TEST_SUITE_P(Stored, SettingsTextTest,
                         ::testing::Values(TextCase{"fresh install", -1, -1, "ON", "ON"},
                                           TextCase{"music off", 0, 1, "OFF", "ON"},
                                           TextCase{"sound off", 1, 0, "ON", "OFF"}));

// Music off lasts for this run only; music on is stored. Each application is reported.
TEST_F(SettingsTest, MusicOffThenOn) {
    OpenLobby();
    OpenFromLobby();
    EXPECT_EQ(MusicText(), "ON");
    ASSERT_TRUE(Click(settings().btnMusic.get()));
    EXPECT_EQ(UISetting::musicflag, -1);
    EXPECT_EQ(MusicText(), "OFF");
    EXPECT_TRUE(Music().mute);
    EXPECT_FALSE(engine::PlayerPrefs::HasKey("MusicSetting"));

    ASSERT_TRUE(Click(settings().btnMusic.get()));
    EXPECT_EQ(MusicText(), "ON");
    EXPECT_FALSE(Music().mute);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("MusicSetting", -1), 1);

    ASSERT_TRUE(Click(settings().btnSound.get()));
    EXPECT_EQ(SoundText(), "OFF");
    EXPECT_TRUE(Effects().mute);
    EXPECT_FALSE(engine::PlayerPrefs::HasKey("SoundSetting")) << "the sound switch stores nothing";
    EXPECT_EQ(applied, (std::vector<std::pair<bool, bool>>{{false, true}, {true, true}, {true, false}}));
}

TEST_F(SettingsTest, EachSwitchTapClicksAsOftenAsItsBranchesAsk) {
    OpenLobby();
    OpenFromLobby();
    engine::Button* music = settings().btnMusic.get();
    engine::Button* sound = settings().btnSound.get();
    EXPECT_EQ(ClicksOf(music), 0) << "music off";
    EXPECT_EQ(ClicksOf(music), 2) << "music on: the flip and the switch";
    EXPECT_EQ(ClicksOf(sound), 2) << "effects off: the flip and the common click";
    EXPECT_EQ(ClicksOf(sound), 3) << "effects on: the flip, the on branch and the common click";
}

TEST_F(SettingsTest, RateUsOpensTheGamesPageInTheStore) {
    OpenLobby();
    OpenFromLobby();
    std::vector<std::string> links;
    sdk::LinkOpener::Current().linkOpened.Add(
        [&links](const std::string& url, bool) { links.push_back(url); });
    ASSERT_TRUE(Click(settings().btnRateUs.get()));
    EXPECT_EQ(links, (std::vector<std::string>{"market://details?id=com.zorvik.threelanerunner"}));
}

// In a run, the top bar's settings button stops the game's time until the popup's close button.
TEST_F(SettingsTest, TheTopBarsButtonPausesTheRunUntilClosed) {
    OpenLobby();
    TapPlay();
    for (int i = 0; i < 30; ++i)
        Frame();
    ASSERT_TRUE(Click(ui().uiTop->btnSetting.get()));
    EXPECT_TRUE(settings().gameObject()->activeSelf());
    EXPECT_FALSE(settings().IsShow()) << "opened without the screen base";
    EXPECT_EQ(engine::Time::timeScale(), 0);
    const float z = Playermove::getz;
    for (int i = 0; i < 60; ++i)
        Frame();
    EXPECT_EQ(Playermove::getz, z);

    ASSERT_TRUE(world.Get<engine::UiSystem>().ClickByPath("UI/Setting/Panel/Close"));
    EXPECT_FALSE(settings().gameObject()->activeSelf());
    EXPECT_EQ(engine::Time::timeScale(), 1);
    for (int i = 0; i < 10; ++i)
        Frame();
    EXPECT_GT(Playermove::getz, z);
    EXPECT_TRUE(InState(GameState::IN_GAME));
    EXPECT_EQ(settingsShown, (std::vector<bool>{true, false}));
}

}  // namespace
}  // namespace game::testing
