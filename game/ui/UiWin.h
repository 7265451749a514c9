// The screen after a won level: the level's coins ("COLLECT {0}") or three times as many for a rewarded
// video, the progress toward the next end-of-level item (which it offers when the bar is full), the rate
// prompt's turn, and the way back to the lobby by loading the next level.
#pragma once

#include "engine/data/FieldsFwd.h"
#include "engine/object/Ref.h"
#include "engine/scene/GameObject.h"
#include "engine/sequence/Coroutine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "game/ui/RewardProgress.h"

class UiWin : public RewardProgress {
public:
    // Takes the plain coins.
    engine::Ref<engine::Button> btnCollectGold;
    // Watches a video for ratioBonus times the coins.
    engine::Ref<engine::Button> btnX3Coin;
    // "COLLECT {0}".
    engine::Ref<engine::Text> txtCoin;
    // "+{0}" with the multiplied coins.
    engine::Ref<engine::Text> txtCoinBonus;
    // The celebration, shown kFxDelay s after opening.
    engine::Ref<engine::GameObject> objFx;
    // The level's coins (set by Init).
    int _gold = 0;
    // The video multiplier (set by Init).
    int ratioBonus = 3;
    // The coins of this win are paid, one way or the other: the other way is closed (set by Init).
    bool isPaid = false;

    static constexpr float kFxDelay = 0.5f;
    static constexpr float kRateDelay = 0.5f;
    static constexpr float kLobbyDelay = 0.5f;

    // Binds the two coin buttons.
    void Start() override;
    // Fills the screen for a won level worth `gold` coins and counts the win toward the next reward;
    // called right after the screen is shown.
    void Init(int gold);
    // Pays the plain coins and goes back to the lobby through the interstitial gate ("end_game_win");
    // nothing once this win is paid.
    void OnClickBtnNoThank();
    // Asks for the video that pays ratioBonus times the coins; nothing once this win is paid.
    void OnClickBtnX3Coin();
    // Pays the multiplied coins and goes back to the lobby without an interstitial; nothing when x is 0
    // or less and the screen is hidden, or once this win is paid.
    void OnRewardVideo(int x);

    static void BindFields(engine::Fields<UiWin>& f);

protected:
    // Shows the rate prompt kRateDelay s later, also when the screen has closed by then.
    void OnRateTurn() override;

private:
    engine::Coroutine IEWaitShowFx();
    engine::Coroutine IEGoLobby(bool isShowInter);
};
