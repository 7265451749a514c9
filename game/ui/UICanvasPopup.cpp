#include "game/ui/UICanvasPopup.h"

void UICanvasPopup::Awake() {
    if (btnBG) btnBG->onClick.Add([this] { OnClickBG(); });
}

void UICanvasPopup::OnClickBG() {
    Show(false, true);
}
