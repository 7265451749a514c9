#include "game/ui/PopupShowRewards.h"

void PopupShowRewards::Show(bool _isShown, bool /*isHideMain*/) {
    RewardProgress::Show(_isShown, false);
    if (isShow) SetupRewardEndGame();
}
