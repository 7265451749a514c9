// The lobby screen between levels. Its play button (btnHide) is shown by the level manager when a level
// has come up, starts play, and is hidden with the lobby.
#pragma once

#include "engine/data/FieldTable.h"
#include "engine/object/Ref.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "game/ui/UICanvas.h"

class UiMainLobby : public UICanvas {
public:
    engine::Ref<engine::Button> btnHide;

    // Binds the play button.
    void Start() override;
    void Show(bool _isShown, bool isHideMain) override;
    // Starts play unless the level is still loading, hides the lobby and plays the button sound.
    void OnClickBtnPlay();
    // The accessor of the play button.
    engine::Button* BtnPlay() const { return btnHide.get(); }

    static void BindFields(engine::Fields<UiMainLobby>& f) {
        f.Field("btnHide", &UiMainLobby::btnHide).Method("OnClickBtnPlay", &UiMainLobby::OnClickBtnPlay);
    }
};
