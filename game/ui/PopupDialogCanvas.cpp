#include "game/ui/PopupDialogCanvas.h"

#include "engine/data/FieldTable.h"
#include "engine/scene/GameObject.h"
#include "game/audio/SoundManager.h"
#include "game/ui/UiEvents.h"

namespace {
constexpr const char* kScreenName = "PopupDialogCanvas";
}

void PopupDialogCanvas::OnAwake() {
    if (isDestroy) return;
    Init();
    if (!isShow) Hide();
    if (btnClose) btnClose->onClick.Add([this] { Hide(); });
}

void PopupDialogCanvas::Show(const std::string& txt) {
    const bool wasShown = isShow && gameObject()->activeSelf();
    isShow = true;
    if (text) text->text = txt;
    gameObject()->SetActive(true);
    if (!wasShown) UiEvents::screenShown.Invoke(kScreenName, true);
    UiEvents::messageShown.Invoke(txt);
}

void PopupDialogCanvas::Hide() {
    if (!gameObject() || gameObject()->IsDestroyRequested()) return;
    const bool wasShown = isShow && gameObject()->activeSelf();
    gameObject()->SetActive(false);
    isShow = false;
    if (SoundManager* sound = SoundManager::Instance()) sound->PlaySoundButton();
    if (wasShown) UiEvents::screenShown.Invoke(kScreenName, false);
}

void PopupDialogCanvas::BindFields(engine::Fields<PopupDialogCanvas>& f) {
    f.Field("isShow", &PopupDialogCanvas::isShow)
        .Field("text", &PopupDialogCanvas::text)
        .Field("btnClose", &PopupDialogCanvas::btnClose)
        .Method("Hide", &PopupDialogCanvas::Hide);
}
