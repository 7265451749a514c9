// A small countdown widget kept with the lobby: minutes and seconds left, flashing red with a punch and
// the over-time sound on each change of the shown text in its last five seconds.
#pragma once

#include <vector>

#include "engine/data/FieldsFwd.h"
#include "engine/object/Ref.h"
#include "engine/scene/Component.h"
#include "engine/ui/Graphic.h"

class UiRemainTimeToPlay : public engine::Component {
public:
    engine::Ref<engine::Text> txtTime;
    // Decorative; no code uses it.
    engine::Ref<engine::Image> imgTimeRunner;
    float timeRemain = 0;

    // Shows or hides the widget; the text goes back to white.
    void ActiveUI(bool isActive);
    // Shows the time left (negative counts as 0) as "mm:ss", rounded to whole seconds.
    void SetLayout(float time);
    // The last-seconds warning: red text, a punch of its scale and the over-time sound.
    void RunFxOverTime();

    static void BindFields(engine::Fields<UiRemainTimeToPlay>& f);
};
