// The flow tests' small game with the end-of-level screens in place: the win screen, the lose screen,
// the reward popup and the stand-alone reward progress popup, each with the buttons, images and texts
// it drives; an icon asset whose pictures all have a known size; and the ad manager with its adapter on
// the local mediation stand-in, so that videos and interstitials really show.
#pragma once

#include <fstream>
#include <sstream>
#include <string>

#include "engine/scene/GameObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UiSystem.h"
#include "game/data/DataTexture.h"
#include "game/track/finish.h"
#include "game/ui/PopupRateGame.h"
#include "game/ui/PopupRewardEndGame.h"
#include "game/ui/PopupShowRewards.h"
#include "game/ui/UiEvents.h"
#include "game/ui/UiLose.h"
#include "game/ui/UiWin.h"
#include "sdk/ads/AdService.h"
#include "tests/game/flow/FlowFixture.h"

namespace game::testing {

// Field values name their targets either by the object's path from the root, such as
// UI/Win/Collect, or by an asset's name, such as Rewards and Icons. Renaming or moving an object
// therefore means changing each path that passes through it. The screens start inactive, so one
// that a test finds active has been opened by the game. ShowRewards is missing from the
// UiController's fields, so no accessor below leads to it and a test has to find it in the world.
inline constexpr const char* kRewardMainScene = R"({"objects": [
  {"name": "GameManager", "components": [{"type": "GameManager", "fields": {
      "uiController": "UI", "mainCamera": "Camera", "playerDataManager": "Data"}}]},
  {"name": "Data", "components": [{"type": "PlayerDataManager", "fields": {
      "DataRewardEndGame": "Rewards", "DataTexture": "Icons"}}]},
  {"name": "Ads", "components": [{"type": "MaxMediationController", "fields": {"adsManager": "Ads"}},
                                  {"type": "AdManager", "fields": {"MaxMediation": "Ads"}}]},
  {"name": "Sound", "components": [{"type": "SoundManager"}]},
  {"name": "Camera", "components": [{"type": "CameraController"}]},
  {"name": "UI", "components": [{"type": "UiController", "fields": {
      "UiMainLobby": "UI/Lobby", "UiLose": "UI/Lose", "UiWin": "UI/Win", "PopupRewardEndGame": "UI/Reward",
      "Loading": "UI/Loading", "popupNoInternet": "UI/NoInternet", "ObjJoyStick": "UI/Joystick"}}],
   "children": [
     {"name": "Lobby", "active": false, "components": [{"type": "UiMainLobby", "fields": {"btnHide": "UI/Lobby/Play"}}],
      "children": [{"name": "Play", "active": false, "components": [{"type": "Button"}]}]},
     {"name": "Lose", "active": false, "components": [{"type": "UiLose", "fields": {
         "btnRetry": "UI/Lose/Retry", "btnSkipLevel": "UI/Lose/Revive", "imgSkipLevelBg": "UI/Lose/Revive/Ring"}}],
      "children": [
        {"name": "Retry", "components": [{"type": "Button"}]},
        {"name": "Revive", "components": [{"type": "Button"}], "children": [
          {"name": "Ring", "components": [{"type": "Image", "fields": {"type": "Filled", "fillMethod": "Radial360"}}]}]}]},
     {"name": "Win", "active": false, "components": [{"type": "UiWin", "fields": {
         "btnCollectGold": "UI/Win/Collect", "btnX3Coin": "UI/Win/X3", "txtCoin": "UI/Win/Collect/Text",
         "txtCoinBonus": "UI/Win/X3/Text", "objFx": "UI/Win/Fx", "dataRewards": "Rewards",
         "iconRewardBg": "UI/Win/IconBg", "iconReward": "UI/Win/Icon", "imgProcessReward": "UI/Win/Bar",
         "txtProcessReward": "UI/Win/Percent", "txtCoinReward": "UI/Win/CoinReward"}}],
      "children": [
        {"name": "Collect", "components": [{"type": "Button"}], "children": [{"name": "Text", "components": [{"type": "Text"}]}]},
        {"name": "X3", "components": [{"type": "Button"}], "children": [{"name": "Text", "components": [{"type": "Text"}]}]},
        {"name": "Fx"},
        {"name": "IconBg", "components": [{"type": "Image"}]},
        {"name": "Icon", "components": [{"type": "Image", "fields": {"type": "Filled"}}]},
        {"name": "Bar", "components": [{"type": "Image", "fields": {"type": "Filled"}}]},
        {"name": "Percent", "components": [{"type": "Text"}]},
        {"name": "CoinReward", "components": [{"type": "Text"}]}]},
     {"name": "ShowRewards", "active": false, "components": [{"type": "PopupShowRewards", "fields": {
         "dataRewards": "Rewards", "iconRewardBg": "UI/ShowRewards/IconBg", "iconReward": "UI/ShowRewards/Icon",
         "imgProcessReward": "UI/ShowRewards/Bar", "txtProcessReward": "UI/ShowRewards/Percent",
         "txtCoinReward": "UI/ShowRewards/CoinReward"}}],
      "children": [
        {"name": "IconBg", "components": [{"type": "Image"}]},
        {"name": "Icon", "components": [{"type": "Image", "fields": {"type": "Filled"}}]},
        {"name": "Bar", "components": [{"type": "Image", "fields": {"type": "Filled"}}]},
        {"name": "Percent", "components": [{"type": "Text"}]},
        {"name": "CoinReward", "components": [{"type": "Text"}]}]},
     {"name": "Reward", "active": false, "components": [{"type": "PopupRewardEndGame", "fields": {
         "imgIcon": "UI/Reward/Icon", "btnVideo": "UI/Reward/Video", "btnClose": "UI/Reward/Close",
         "btnClaim": "UI/Reward/Claim", "txtCoinReplace": "UI/Reward/Coins", "txtRewardName": "UI/Reward/Name",
         "objParentRewards": "UI/Reward/Shine"}}],
      "children": [
        {"name": "Icon", "components": [{"type": "Image"}]},
        {"name": "Video", "components": [{"type": "Button"}]},
        {"name": "Close", "components": [{"type": "Button"}]},
        {"name": "Claim", "components": [{"type": "Button"}]},
        {"name": "Coins", "components": [{"type": "Text"}]},
        {"name": "Name", "components": [{"type": "Text"}]},
        {"name": "Shine"}]},
     {"name": "Loading", "active": false},
     {"name": "NoInternet", "active": false},
     {"name": "Joystick", "components": [{"type": "Joystick", "fields": {"joystickName": "Movement"}}]}
   ]}
]})";

// A test calls UseRewards before the game starts, reaches an end screen through WinLevel or
// LoseLevel, and then drives it with Click and WatchAd. The content folder, the world, the frame
// stepping and the rewards member come from FlowTest, whose constructor has already run when this
// one fills the content.
class RewardScreensTest : public FlowTest {
protected:
    RewardScreensTest() {
        content.Write("scenes/Main.json", kRewardMainScene);
        // The ad settings and the two popup layouts are the game's own, copied from the source
        // tree, while the main scene is the small one above. A file that can't be opened ends up
        // as empty text here without failing the test, so a moved or renamed content file has to
        // be changed in this list too.
        for (const char* file : {"config/ads.json", "resources/Popup/PopupDialogCanvas.json",
                                 "resources/Popup/PopupRateGame.json"}) {
            std::ifstream in(std::string(RUNNER_SOURCE_DIR "/content/") + file);
            std::stringstream text;
            text << in.rdbuf();
            content.Write(file, text.str());
        }
        // The toasts are collected as they are reported, so a test can check their texts and order
        // without reading the box on the screen.
        UiEvents::messageShown.Add([this](const std::string& text) { messages.push_back(text); });
        // The position in a list is what tells the pictures apart: three hats at 0 to 2 and four
        // pets at 0 to 3. The lengths differ, so index 3 is valid for a pet but lies past the end
        // for a hat.
        auto icons = std::make_shared<DataTexture>();
        icons->ListIconHats = {"Hat0", "Hat1", "Hat2"};
        icons->ListIconPets = {"Pet0", "Pet1", "Pet2", "Pet3"};
        icons->IconCoin = "Coin";
        engine::Assets::Add<DataTexture>("Icons", icons);
        // A picture added to the lists above needs its name here as well, or it has no size set by
        // this fixture. Width and height differ, so a mix-up of the two would show in a layout
        // check.
        for (const char* sprite : {"Hat0", "Hat1", "Hat2", "Pet0", "Pet1", "Pet2", "Pet3", "Coin"})
            engine::Sprites::SetSize(sprite, {64, 48});
    }

    // Replaces the reward table before the game starts.
    void UseRewards(DataRewardEndGame table) {
        // The asset gets its own copy of the table, so a later change to the rewards member
        // doesn't reach it. Call this again to put a new table in place.
        rewards = std::move(table);
        engine::Assets::Add<DataRewardEndGame>("Rewards", std::make_shared<DataRewardEndGame>(rewards));
    }

    // These four accessors follow the scene's references without a null check, so they can be used
    // only once the scene is loaded and the game manager exists.
    PlayerDataManager& store() const { return *gm().playerDataManager; }
    UiWin& win() const { return *ui().uiWin; }
    UiLose& lose() const { return *ui().uiLose; }
    PopupRewardEndGame& popup() const { return *ui().popupRewardEndGame; }
    // Null counts as not shown. Only the object's own switch is read, so an object that is
    // switched on under an inactive parent still counts as shown.
    static bool Shown(const engine::Component* c) { return c && c->gameObject()->activeSelf(); }
    static bool Shown(const engine::GameObject* o) { return o && o->activeSelf(); }
    // The rate prompt is on the screen (asking makes none).
    static bool RatePromptShown() {
        // Instantiated has to be asked first: when there is no prompt yet, the && stops before
        // Instance is reached.
        return PopupRateGame::Instantiated() && PopupRateGame::Instance()->gameObject()->activeSelf();
    }

    sdk::AdService& ads() { return world.Get<sdk::AdService>(); }
    // The placement of the full-screen ad on the screen; empty when none shows.
    std::string ShowingAd() {
        const auto showing = ads().Showing();
        return showing ? showing->placement : std::string();
    }
    // Clicks the button as a finger would; false when it takes no click.
    bool Click(const engine::Ref<engine::Button>& button) {
        // An unset reference gives false here, before the UI system is asked.
        return button && world.Get<engine::UiSystem>().Click(*button);
    }
    // Lets the shown ad play to its end (its reward, if any, is reported on the way).
    void WatchAd() {
        // The limit of 200 steps keeps an ad that never ends from hanging the test. Reaching it
        // raises no failure, so a test that depends on the ad being gone should check ShowingAd
        // afterwards. With no ad on the screen, no frame runs.
        for (int i = 0; i < 200 && ads().Showing(); ++i)
            Frames(1, kStep);
    }

    // Plays the loaded level to a win or a loss and waits for the end-of-level screen.
    void WinLevel() {
        // The win is forced by setting the finish flag right after the start, so the runner
        // needn't cover the track. A failed ASSERT leaves only this helper, not the test that
        // called it; wrap the call in ASSERT_NO_FATAL_FAILURE where going on would make no sense.
        gm().StartCurrentLevel();
        finish::finishflag = 1;
        ASSERT_GT(FramesUntil(GameState::END_GAME, 40), 0);
    }
    void LoseLevel() {
        // The loss uses another flag than the win: gameflag at 0, with finishflag left alone. Both
        // ways lead to END_GAME, so the state alone doesn't tell a test which screen to expect.
        gm().StartCurrentLevel();
        Playermove::gameflag = 0;
        ASSERT_GT(FramesUntil(GameState::END_GAME, 40), 0);
    }

    // Toast texts in the order reported, repeats included.
    std::vector<std::string> messages;
};

}  // namespace game::testing
