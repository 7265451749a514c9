// A screen that closes itself when its background is tapped.
#pragma once

#include "engine/data/FieldsFwd.h"
#include "engine/object/Ref.h"
#include "engine/ui/Button.h"
#include "game/ui/UICanvas.h"

class UICanvasPopup : public UICanvas {
public:
    // The button covering the popup's background.
    engine::Ref<engine::Button> btnBG;

    // Binds the background button.
    void Awake() override;
    // Closes the popup.
    void OnClickBG();

    static void BindFields(engine::Fields<UICanvasPopup>& f);
};
