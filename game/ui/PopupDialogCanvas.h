// The one-line message box of the whole game ("No Video!", "No Internet!"): a scene singleton made from
// its template on first use, closed by its button.
#pragma once

#include <string>

#include "engine/data/FieldsFwd.h"
#include "engine/object/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "game/core/Singleton.h"

class PopupDialogCanvas : public Singleton<PopupDialogCanvas> {
public:
    static constexpr SingletonAttribute kSingleton{"Popup/PopupDialogCanvas", true};

    engine::Ref<engine::Text> text;
    engine::Ref<engine::Button> btnClose;

    bool IsShow() const { return isShow; }
    void SetIsShow(bool value) { isShow = value; }

    // Shows the box with the text.
    void Show(const std::string& txt);
    // Hides the box and plays the button sound; nothing once its object is gone.
    void Hide();

    static void BindFields(engine::Fields<PopupDialogCanvas>& f);

protected:
    // A surviving copy starts hidden (with the click sound, as every Hide) and binds its close button.
    void OnAwake() override;

private:
    bool isShow = false;
};
