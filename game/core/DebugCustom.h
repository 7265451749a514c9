// The development log. It prints nothing in any build: development traces stay in the code without
// reaching the player's device log.
#pragma once

class DebugCustom {
public:
    template <class... Values>
    static void Log(const Values&...) {}
    template <class... Values>
    static void LogError(const Values&...) {}
    template <class... Values>
    static void LogColor(const Values&...) {}
};
