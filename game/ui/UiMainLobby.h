// The lobby screen between levels. Its play button (btnHide) is shown when a level has come up and
// hidden with the lobby.
#pragma once

#include "engine/data/FieldTable.h"
#include "engine/object/Ref.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "game/ui/UICanvas.h"

class UiMainLobby : public UICanvas {
public:
    engine::Ref<engine::Button> btnHide;

    void Show(bool _isShown, bool isHideMain) override;

    static void BindFields(engine::Fields<UiMainLobby>& f) { f.Field("btnHide", &UiMainLobby::btnHide); }
};
