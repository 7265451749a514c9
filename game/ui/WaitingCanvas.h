// The blocking waiting overlay (shown while a rewarded video is being looked for): a scene singleton made
// from its template on first use. It hides itself after a time-out, which counts real time so that it
// also runs out while the game stands still (no internet freezes the time scale).
#pragma once

#include <functional>
#include <string>

#include "engine/data/FieldsFwd.h"
#include "engine/object/Ref.h"
#include "engine/timer/Timers.h"
#include "engine/ui/Graphic.h"
#include "game/core/Singleton.h"

class WaitingCanvas : public Singleton<WaitingCanvas> {
public:
    static constexpr SingletonAttribute kSingleton{"Popup/WaitingCanvas", true};

    engine::Ref<engine::Text> text;

    bool IsShow() const { return isShow; }
    void SetIsShow(bool value) { isShow = value; }

    // Shows the overlay with the text and (re)starts the time-out: after `timeout` seconds it hides
    // itself, then runs timeoutAction if there is one. A pending time-out of an earlier Show is cancelled.
    void Show(const std::string& txt, std::function<void()> timeoutAction, float timeout);
    // Hides the overlay and cancels the pending time-out; nothing once its object is gone.
    void Hide();

    static void BindFields(engine::Fields<WaitingCanvas>& f);

protected:
    // A surviving copy starts hidden.
    void OnAwake() override;

private:
    bool isShow = false;
    // The pending time-out; kept after it fired or was cancelled, reading as inactive then.
    engine::TimerHandle timeOutDisposable;
};
