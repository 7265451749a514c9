// The bar at the top of the main scene: the coin total, which counts to the new total and pulses the coin
// icon whenever the wallet changes, and a settings button.
#pragma once

#include <vector>

#include "engine/core/Event.h"
#include "engine/data/FieldsFwd.h"
#include "engine/object/Ref.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "game/data/PlayerDataManager.h"

class UiTop : public engine::Component {
public:
    engine::Ref<engine::Text> txtGold;
    engine::Ref<engine::Button> btnSetting;
    // The coin icon that pulses on a change.
    engine::Ref<engine::Transform> transCoin;
    // Key display; no code uses them.
    std::vector<engine::Ref<engine::Image>> listImgKeys;
    engine::Ref<engine::GameObject> objKey;
    // The reusable counting tween, made on the first animated change.
    engine::TweenHandle tweenCoin;
    // The value the counter shows while counting.
    int tmpCoin = 0;

    // Binds the settings button, follows the wallet and shows the coin total at once.
    void Start() override;
    // Stops following the wallet.
    void OnDestroy() override;

    // Coins: shows the total at once (the counter's value is left alone). Keys: nothing.
    void UpdateUiGold(TypeItem type);
    // Coins: counts to the total and pulses the icon. Keys: nothing.
    void UpdateUIHaveAnim(TypeItem type);
    // Counts from the value shown to `coin` in 0.3 s; the end shows the stored total.
    void SetTextCoin(int coin);
    // Scales to 1.4 in 0.1 s, then back to 1 in 0.05 s; a pulse under way starts again from the scale
    // it has reached.
    void PlayAnimationScale(engine::Transform& transformScale);
    // Does nothing: the settings popup is opened by its own binding in the scene.
    void OnClickBtnSetting() {}

    static void BindFields(engine::Fields<UiTop>& f);

private:
    void ShowCoin(int coin);
    // Makes the pulse's two kept tweens for `pulsed` unless they are there: every pulse after restarts
    // them, so that a pick-up makes nothing on the heap.
    void KeepPulse(engine::Transform& pulsed);

    engine::Ref<PlayerDataManager> store_;
    engine::EventHandle walletListener_;
    engine::Ref<engine::Transform> pulsed_;
    engine::TweenHandle pulseUp_;
    engine::TweenHandle pulseDown_;
};
