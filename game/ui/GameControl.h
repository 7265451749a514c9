// What the screens ask of the running game: start, reload or revive the level, offer an interstitial,
// pause, reach the screen holder. The game manager answers; the screens never include it.
#pragma once

#include <string>

namespace engine {
class Component;
}
class UiController;

class GameControl {
public:
    // The running game; nullptr before the game manager wakes and once its object is gone.
    static GameControl* Current();
    // Makes `control` the running game for as long as `owner`'s object exists.
    static void Set(const engine::Component& owner, GameControl* control);
    // Forgets it (a fresh start of the program).
    static void Reset();

    // The main scene's screen holder; nullptr when the scene has none.
    virtual UiController* Screens() const = 0;
    // A level scene has come up and can be played.
    virtual bool HasLevel() const = 0;
    virtual void StartCurrentLevel() = 0;
    virtual void LoadLevel() = 0;
    virtual void Revive() = 0;
    // The gated interstitial; SkipNextInterstitial closes the gate once (after a rewarded video).
    virtual void ShowInterAds(const std::string& placement) = 0;
    virtual void SkipNextInterstitial() = 0;
    // Freezes play (time scale 0, the running sound and the joystick off) and unfreezes it.
    virtual void Pause() = 0;
    virtual void Resume() = 0;

protected:
    ~GameControl() = default;
};
