/*
 * Lets the base class open or close the popup first, then counts a win only if isShow is set.
 */
#include "game/ui/PopupShowRewards.h"

#include "engine/data/FieldTable.h"

void PopupShowRewards::Show(bool _isShown, bool /*isHideMain*/) {
    RewardProgress::Show(_isShown, false);
    if (isShow) SetupRewardEndGame();
}

void PopupShowRewards::BindFields(engine::Fields<PopupShowRewards>& f) {
    f.Inherit<RewardProgress>();
}
