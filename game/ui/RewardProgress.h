// The end-of-level reward progress: after each win a bar and the next item's icon fill toward that
// item's goal, a percentage counts up, and a full bar offers the item in the reward popup a second later.
// The win screen and the stand-alone reward popup both show it and share this one procedure.
#pragma once

#include <memory>
#include <string>

#include "engine/data/FieldsFwd.h"
#include "engine/object/Ref.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/Graphic.h"
#include "game/data/RewardEndGame.h"
#include "game/ui/UICanvas.h"

struct DataTexture;

// The picture of a reward: the coin icon when the item is already owned, else the item's own icon.
// std::invalid_argument for a kind outside TypeEquipment.
std::string RewardPicture(const RewardEndGame& reward, bool owned, const DataTexture& icons);

class RewardProgress : public UICanvas {
public:
    // A faint copy of the reward picture behind the filling icon (its fill is left as the scene has it).
    engine::Ref<engine::Image> iconRewardBg;
    // The reward picture, filled in step with the bar.
    engine::Ref<engine::Image> iconReward;
    engine::Ref<engine::Image> imgProcessReward;
    // "{0}%".
    engine::Ref<engine::Text> txtProcessReward;
    // "+{0}" with the replacement coins, shown only when the item is already owned.
    engine::Ref<engine::Text> txtCoinReward;
    // The reward table; the same asset as the player data store's.
    std::shared_ptr<const DataRewardEndGame> dataRewards;
    // The percentage of this showing.
    int percentReward = 0;
    // Counts the percentage text; made on first use and kept.
    engine::TweenHandle tweenCoin;
    // The percentage on display while counting.
    int tmpPercent = 0;

    // Wins it takes the bar 1 s to fill; a full bar offers its reward kShowRewardDelay s later.
    static constexpr float kFillSeconds = 1;
    static constexpr float kShowRewardDelay = 1;
    // The stored flag: 1 once a win has given the rate prompt its turn (0 when absent).
    static constexpr const char* kShowRate = "showRate";

    // Counts one win toward the current reward (wrapping a stored index past the table to 0), shows the
    // reward and the new progress, gives the rate prompt its turn (OnRateTurn) or, when the goal is
    // reached, starts over at 0 and opens the reward popup kShowRewardDelay s later. An empty or missing
    // table is logged and changes nothing.
    void SetupRewardEndGame();
    // Counts the percentage text from the one on display to `percent` in 1 s.
    void SetPercentReward(int percent);

    static void BindFields(engine::Fields<RewardProgress>& f);

protected:
    // A win that did not complete the reward has given the rate prompt its turn ("showRate" is now 1).
    virtual void OnRateTurn() {}

private:
    void ShowPercent(int percent);
};
