// The game's one audio service: background music with its fades, the interface and reward effects and
// the footstep loop. It lives in the persistent main scene and is reached as SoundManager::Instance().
#pragma once

#include <array>
#include <memory>
#include <utility>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/data/FieldsFwd.h"
#include "engine/object/Ref.h"
#include "engine/tween/TweenSystem.h"
#include "game/audio/SoundKind.h"
#include "game/core/Singleton.h"

class SoundData;

// Pick-up effects; a value n plays the clip at n - 1 of SoundData::ListAudioCollects.
enum class TypeSoundIngame { NONE = 0, PICK_COIN = 1, COLLECT_SPEED = 2 };
constexpr auto EnumNames(TypeSoundIngame) {
    return std::array{std::pair{TypeSoundIngame::NONE, "NONE"},
                      std::pair{TypeSoundIngame::PICK_COIN, "PICK_COIN"},
                      std::pair{TypeSoundIngame::COLLECT_SPEED, "COLLECT_SPEED"}};
}

class SoundManager : public Singleton<SoundManager> {
public:
    static constexpr SingletonAttribute kSingleton{"SoundManager", true};
    // How long music takes to fade in or out.
    static constexpr float kFadeSeconds = 1;

    enum class GameSound { BGM = 0, BGM_BONUS = 1, BGM_BONUS_2 = 2, Footstep = 3, Spin = 4, Lobby = 5 };
    enum class Other { MineExplode = 0, FireExtinguished = 1, ObjectExploded = 2 };
    friend constexpr auto EnumNames(GameSound) {
        return std::array{std::pair{GameSound::BGM, "BGM"},
                          std::pair{GameSound::BGM_BONUS, "BGM_BONUS"},
                          std::pair{GameSound::BGM_BONUS_2, "BGM_BONUS_2"},
                          std::pair{GameSound::Footstep, "Footstep"},
                          std::pair{GameSound::Spin, "Spin"},
                          std::pair{GameSound::Lobby, "Lobby"}};
    }
    friend constexpr auto EnumNames(Other) {
        return std::array{std::pair{Other::MineExplode, "MineExplode"},
                          std::pair{Other::FireExtinguished, "FireExtinguished"},
                          std::pair{Other::ObjectExploded, "ObjectExploded"}};
    }

    engine::Ref<SoundData> soundData;
    // Music channel.
    engine::Ref<engine::AudioSource> bgMusic;
    // Effect channel: effects overlap on it as one-shots.
    engine::Ref<engine::AudioSource> fxSound;
    // Footstep channel; its clip and looping are scene data.
    engine::Ref<engine::AudioSource> fxSoundFootStep;
    // The volume music fades in to: 1 with music on, 0 with music off.
    float bgVol = 1;
    bool isPlayFootStep = false;
    // Music clips that play once instead of looping.
    std::shared_ptr<const engine::AudioClip> ngoaile;
    std::shared_ptr<const engine::AudioClip> ngoaile2;

    static void BindFields(engine::Fields<SoundManager>& f);

    // Applies the stored sound and music settings.
    void Start() override;

    // Plays the sound of a LevelResult, GameSound, Other or TypeSoundIngame value. Throws
    // std::out_of_range for LevelResult::NotDecided and for a number outside its enumeration, and
    // std::invalid_argument "{value} is not supported" for a value of any other type, or no kind.
    void PlayFxSound(const SoundKind& kind);
    // Stops the sound of a kind: music fades out over a second and then stops, effects stop at once.
    // Throws std::out_of_range for BGM_BONUS, BGM_BONUS_2 and every Other value but MineExplode, and
    // std::invalid_argument as PlayFxSound does.
    void StopSound(const SoundKind& kind);
    // Music volume to 1 at once (in-game entry, right after its music request).
    void Chinhamluong();
    // Effect and footstep channels on (volume 1) or off (volume 0 and muted).
    void SettingFxSound(bool isOn);
    // Music on or off: the volume music fades in to, the music volume now and its mute.
    void SettingMusic(bool isOn);

    // One-shots on the effect channel.
    void PlaySoundButton();
    void PlaySoundReward();
    void PlaySoundSpin();
    void PlaySoundOverTime();
    void PlaySoundRevive();
    void PlaySoundStartCrewmate();
    void PlaySoundStartGrivlet();
    // Music after a won level, and after a lost one.
    void PlaySoundWinCrewmate();
    void PlaySoundWinGrivlet();

    // Starts the footstep loop unless it already plays (and sends the first-joystick-use event).
    void PlayFootStep();
    void StopFootStep();

    // The stored vibration switch "OnVibration" is 1 (absent counts as 1).
    bool IsOnVibration() const;

protected:
    void OnAwake() override;

private:
    // Puts a clip on the music channel and fades it in from silence to bgVol.
    void PlayBGM(const std::shared_ptr<const engine::AudioClip>& clip);
    // Fades the music channel's volume to `end`, replacing any fade still running (without its completion).
    engine::TweenHandle FadeMusic(float end);
    void PlayOneShot(const std::shared_ptr<const engine::AudioClip>& clip);
    void StopFx();
    // A clip of the catalogue, nullptr without one.
    std::shared_ptr<const engine::AudioClip> ClipOf(
        std::shared_ptr<const engine::AudioClip> SoundData::*field) const;
    // The in-game track at `index` of AudioBgs, or nullptr (logged) when there is none.
    std::shared_ptr<const engine::AudioClip> Track(int index) const;
};
