// What the screens tell observers outside the game (the headless runner's event log, tools): a screen
// or overlay shown or hidden, a text shown in the message box, a lucky-wheel spin, a settings switch.
// Raised on the main thread.
#pragma once

#include <string>

#include "engine/core/Event.h"

class UiEvents {
public:
    // A screen's shown state changed: its type name ("UiMainLobby", "WaitingCanvas", "Loading") and
    // whether it is now shown.
    static inline engine::Event<const std::string&, bool> screenShown;
    // The message box shows a text ("No Video!", "No Internet!").
    static inline engine::Event<const std::string&> messageShown;
    // The lucky wheel starts a spin that will stop at this slot.
    static inline engine::Event<int> wheelSpun;
    // The settings popup applied a switch: whether music and effect sounds are now on.
    static inline engine::Event<bool, bool> settingsApplied;

    // Drops every listener (a fresh start of the program).
    static void Reset() {
        screenShown.Clear();
        messageShown.Clear();
        wheelSpun.Clear();
        settingsApplied.Clear();
    }
};
