// A stand-alone popup of the end-of-level reward progress: every showing counts one win, as the win
// screen does, but never gives the rate prompt a turn. No screen of the game opens it from code.
#pragma once

#include "engine/data/FieldsFwd.h"
#include "game/ui/RewardProgress.h"

class PopupShowRewards : public RewardProgress {
public:
    // Opens (never hiding the main screen) or closes; every opening, also of a shown popup, counts a win.
    void Show(bool _isShown, bool isHideMain) override;

    static void BindFields(engine::Fields<PopupShowRewards>& f);
};
