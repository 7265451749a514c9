// The lucky wheel: an eight-slice prize wheel spun for free once, then again after every seven-hour
// wait, and a few times a calendar day for a rewarded video. Every spin also counts toward the milestone
// gifts under the wheel, granted as the total spin count reaches them.
#pragma once

#include <vector>

#include "engine/data/FieldsFwd.h"
#include "engine/math/Vector3.h"
#include "engine/object/Ref.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/ItemFreeReward.h"
#include "game/ui/RewardLuckyWheel.h"
#include "game/ui/UICanvas.h"

class LuckyWheel : public UICanvas {
public:
    static constexpr int NUMBER_ROTATE_AROUND = 5;
    static constexpr int NUMBER_PIECE_OF_WHEEL = 8;
    static constexpr float TIME_ROTATE = 3.0f;
    // The wait between free spins.
    static constexpr float kFreeSpinSeconds = 25200;

    engine::Ref<engine::Transform> wheel;
    engine::Ref<engine::Button> btnFreeSpin;
    engine::Ref<engine::Button> btnVideoSpin;
    // The slot the current (or last) spin drew, and the wheel's rotation target for it, in degrees.
    int slotWheel = 0;
    engine::Vector3 angleTarget;
    // One display per slice and one cell per milestone, in the table's order.
    std::vector<engine::Ref<RewardLuckyWheel>> listItemRewards;
    std::vector<engine::Ref<ItemFreeReward>> listItemFreeSpin;
    // Video spins left today.
    engine::Ref<engine::Text> txtNumberDaily;
    // The marker on the milestone bar, the total spin count and the bar's fill.
    engine::Ref<engine::RectTransform> rectPointNumberWatchVideoSpin;
    engine::Ref<engine::Text> txtNumberWatchVideo;
    engine::Ref<engine::Image> imgBarProcessWatchVideo;
    // The clock shown while the free spin waits, and its "06H 59M" text.
    engine::Ref<engine::GameObject> objClockFreeSpin;
    engine::Ref<engine::Text> txtClockFreeSpin;
    // The milestone bar's length; full at DataLuckyWheel::kBarSpins spins.
    float WidthBar = 700;
    // Seconds left until the free spin, counted down by the one-second tick while isCoutdown.
    float totalTimeReset = 0;
    bool isCoutdown = false;
    float _time = 0;

    // Binds the two spin buttons.
    void Start() override;
    // The one-second tick of the free-spin clock (unscaled time).
    void Update() override;
    // After the base rule, refreshes the screen when it is now shown.
    void Show(bool _isShown, bool isHideMain) override;
    // Closes, and clicks.
    void OnBackPressed() override;
    // Refreshes the whole screen: slices, buttons, milestones, the free-spin clock and the daily video
    // spins (refilled at the first refresh of a calendar day).
    void Init();
    // The free spin: starts the seven-hour wait, spins.
    void OnClickBtnFreeSpin();
    // Asks for a video (waiting a moment for one); a granted reward spins.
    void OnClickBtnVideoSpin();
    // Spins unless the reward came with no amount while the screen is hidden.
    void OnRewardVideo(int amount);
    // Draws a slot and turns the wheel TIME_ROTATE s to five whole turns past it; the counters change now,
    // the prize when the wheel stops. A video spin uses one of today's video spins.
    void StartRotateWheel(bool free);
    // Pays the slice under the pointer and refreshes.
    void OnCompleteRotate();

    // The wheel's angle (degrees) at the end of a spin that drew `slot`.
    static float TargetAngle(int slot);

    static void BindFields(engine::Fields<LuckyWheel>& f);

private:
    void SetUsable(const engine::Ref<engine::Button>& button, bool usable) const;
    void ShowClock(bool shown);
    void WriteClock();

    // The wheel is turning: neither spin button may start another spin until it stops.
    bool spinning = false;
};
