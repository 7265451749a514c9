/*
 * Closes a popup through the virtual Show when its background button is tapped; without that
 * button nothing is bound.
 */
#include "game/ui/UICanvasPopup.h"

#include "engine/data/FieldTable.h"

void UICanvasPopup::Awake() {
    if (btnBG) btnBG->onClick.Add([this] { OnClickBG(); });
}

void UICanvasPopup::OnClickBG() {
    Show(false, true);
}

void UICanvasPopup::BindFields(engine::Fields<UICanvasPopup>& f) {
    f.Inherit<UICanvas>()
        .Field("btnBG", &UICanvasPopup::btnBG)
        .Method("OnClickBG", &UICanvasPopup::OnClickBG);
}
