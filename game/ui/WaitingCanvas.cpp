/*
 * Shows and hides the overlay, keeps at most one time-out pending, and reports real changes of
 * visibility through UiEvents::screenShown.
 */
#include "game/ui/WaitingCanvas.h"

#include "engine/data/FieldTable.h"
#include "engine/scene/GameObject.h"
#include "game/ui/UiEvents.h"

namespace {
constexpr const char* kScreenName = "WaitingCanvas";
}

void WaitingCanvas::OnAwake() {
    if (isDestroy) return;
    Init();
    if (!isShow) Hide();
}

void WaitingCanvas::Show(const std::string& txt, std::function<void()> timeoutAction, float timeout) {
    const bool wasShown = isShow && gameObject()->activeSelf();
    isShow = true;
    // Keeps an earlier time-out from ending the new wait: Show with 5 s, then again with 10 s
    // three seconds later, hides at second 13.
    timeOutDisposable.Cancel();
    if (text) text->text = txt;
    gameObject()->SetActive(true);
    // A repeated Show renews the text and time-out without a second event, so listeners hear only
    // changes.
    if (!wasShown) UiEvents::screenShown.Invoke(kScreenName, true);
    timeOutDisposable = engine::Timers::Once(
                            timeout,
                            [this, action = std::move(timeoutAction)] {
                                // Hiding comes first, so an action that calls Show again is not
                                // undone by this Hide.
                                Hide();
                                if (action) action();
                            },
                            engine::TimeKind::Real)
                            .BindTo(*this);
}

void WaitingCanvas::Hide() {
    if (!gameObject() || gameObject()->IsDestroyRequested()) return;
    const bool wasShown = isShow && gameObject()->activeSelf();
    gameObject()->SetActive(false);
    isShow = false;
    timeOutDisposable.Cancel();
    if (wasShown) UiEvents::screenShown.Invoke(kScreenName, false);
}

void WaitingCanvas::BindFields(engine::Fields<WaitingCanvas>& f) {
    f.Field("isShow", &WaitingCanvas::isShow).Field("text", &WaitingCanvas::text);
}
