// The game's audio service: music, interface and reward effects, the footstep loop. A scene singleton of
// the main scene.
#pragma once

#include "game/flow/LevelResult.h"
#include "game/flow/Singleton.h"

class SoundManager : public Singleton<SoundManager> {
public:
    static constexpr SingletonAttribute kSingleton{"SoundManager", true};

    enum class GameSound { BGM = 0, BGM_BONUS = 1, BGM_BONUS_2 = 2, Footstep = 3, Spin = 4, Lobby = 5 };

    // ---- operations the game states call (defined with the sound manager) ----
    // Plays the sound of a kind: music for the game's states, the win or lose music for a result.
    void PlayFxSound(GameSound kind);
    void PlayFxSound(LevelResult kind);
    // Stops the sound of a kind (music fades out over 1 s).
    void StopSound(GameSound kind);
    // The music channel's volume to 1 at once.
    void Chinhamluong();
    void StopFootStep();
    // The button sound, played by every button handler.
    void PlaySoundButton();
};
