// The screen after a lost run: for ten seconds a revive for a rewarded video, shown as a button with a
// filling countdown ring, and at any time a retry that reloads the level.
#pragma once

#include "engine/data/FieldsFwd.h"
#include "engine/object/Ref.h"
#include "engine/sequence/Coroutine.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "game/ui/UICanvas.h"

class UiLose : public UICanvas {
public:
    engine::Ref<engine::Button> btnRetry;
    // The revive button.
    engine::Ref<engine::Button> btnSkipLevel;
    // The countdown ring on the revive button.
    engine::Ref<engine::Image> imgSkipLevelBg;
    // The running countdown, or none.
    engine::TweenHandle tween;

    static constexpr float kCountdownSeconds = 10;
    static constexpr float kReviveDelay = 0.2f;

    // Binds the retry and revive buttons.
    void Start() override;
    // Opens or closes the screen; every opening, also of a shown screen, restarts the countdown from 0.
    void Show(bool _isShown, bool isHideMain) override;
    // Closes the screen, passes the interstitial gate with "end_game_lose" and reloads the level.
    void OnClickBtnRetry();
    // Asks for the revive video unless the ring is full; a reported reward revives 0.2 s later, even
    // after the countdown has ended.
    void OnClickBtnRevive();
    // Revives 0.2 s later when x is above 0 or the screen is shown. No code calls it.
    void OnReward(int x);

    static void BindFields(engine::Fields<UiLose>& f);

private:
    void StartCountdown();
    engine::Coroutine IEWaitRevive();
};
