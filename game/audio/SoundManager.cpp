/*
 * Turns a request for a sound into a clip from the catalogue and plays it on one of three
 * channels: music, effects or footsteps. PlayFxSound and StopSound dispatch first on the
 * enumeration type of the request, then on its value, and throw for what they do not accept.
 * Effects are one-shots on a shared channel, while a music request replaces the current track and
 * fades in. Start applies the saved settings, and bgVol keeps the level that later music fades aim
 * for.
 */
#include "game/audio/SoundManager.h"

#include <stdexcept>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/data/FieldTable.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/tween/Tweens.h"
#include "game/audio/SoundData.h"
#include "game/core/LevelResult.h"
#include "game/data/PlayerData.h"
#include "game/data/PlayerDataManager.h"
#include "game/services/Analytics.h"

namespace {

// For a value that is not accepted although its enumeration is one the caller handles.
[[noreturn]] void ThrowOutOfRange(const SoundKind& kind) {
    throw std::out_of_range("Specified argument was out of the range of valid values: " + kind.Text());
}

// For a whole enumeration that is not handled, and for a SoundKind holding no kind, whose text is
// empty.
[[noreturn]] void ThrowNotSupported(const SoundKind& kind) {
    throw std::invalid_argument(kind.Text() + " is not supported");
}

}  // namespace

void SoundManager::BindFields(engine::Fields<SoundManager>& f) {
    f.Field("soundData", &SoundManager::soundData)
        .Field("bgMusic", &SoundManager::bgMusic)
        .Field("fxSound", &SoundManager::fxSound)
        .Field("fxSoundFootStep", &SoundManager::fxSoundFootStep)
        .Field("bgVol", &SoundManager::bgVol)
        .Field("isPlayFootStep", &SoundManager::isPlayFootStep)
        .Field("ngoaile", &SoundManager::ngoaile)
        .Field("ngoaile2", &SoundManager::ngoaile2)
        .Method("Chinhamluong", &SoundManager::Chinhamluong)
        .Method("PlaySoundButton", &SoundManager::PlaySoundButton)
        .Method("PlaySoundReward", &SoundManager::PlaySoundReward)
        .Method("PlaySoundSpin", &SoundManager::PlaySoundSpin)
        .Method("PlaySoundOverTime", &SoundManager::PlaySoundOverTime)
        .Method("PlaySoundRevive", &SoundManager::PlaySoundRevive)
        .Method("PlaySoundStartCrewmate", &SoundManager::PlaySoundStartCrewmate)
        .Method("PlaySoundStartGrivlet", &SoundManager::PlaySoundStartGrivlet)
        .Method("PlaySoundWinCrewmate", &SoundManager::PlaySoundWinCrewmate)
        .Method("PlaySoundWinGrivlet", &SoundManager::PlaySoundWinGrivlet)
        .Method("PlayFootStep", &SoundManager::PlayFootStep)
        .Method("StopFootStep", &SoundManager::StopFootStep);
}

void SoundManager::OnAwake() {
    // Every operation copes with a missing piece by doing nothing, so the gap is told once here.
    if (!soundData) engine::Log::Error("SoundManager on '" + name() + "': no soundData, no sounds will play");
    if (!bgMusic || !fxSound || !fxSoundFootStep)
        engine::Log::Error("SoundManager on '" + name() +
                           "': bgMusic, fxSound and fxSoundFootStep must all be set; a missing channel stays "
                           "silent");
}

void SoundManager::Start() {
    const PlayerDataManager* store = PlayerData::Store();
    if (!store) engine::Log::Error("SoundManager: no player data store; sound and music stay on");
    // A missing store counts as both settings on; the test for it comes first so that a null store
    // is never read.
    SettingFxSound(!store || store->GetSoundSetting());
    SettingMusic(!store || store->GetMusicSetting());
    // The flag is also a bound field, so scene data can set it; left true, it would make the first
    // PlayFootStep return without a sound.
    isPlayFootStep = false;
}

// Each block either returns or throws, so the final throw is reached only by a type that none of
// them handles.
void SoundManager::PlayFxSound(const SoundKind& kind) {
    if (kind.Is<LevelResult>()) {
        switch (kind.As<LevelResult>()) {
            case LevelResult::Win:
                PlaySoundWinCrewmate();
                return;
            case LevelResult::Lose:
                PlaySoundWinGrivlet();
                return;
            // An undecided result has no sound, so it leaves the switch and throws like a value
            // outside the enumeration.
            case LevelResult::NotDecided:
                break;
        }
        ThrowOutOfRange(kind);
    }
    if (kind.Is<GameSound>()) {
        switch (kind.As<GameSound>()) {
            case GameSound::BGM:
                // Draws among the first three tracks. If the drawn one is missing, Track returns
                // null and the music stays as it is.
                PlayBGM(Track(engine::Random::Range(0, 3)));
                return;
            // Both bonus kinds play the first track, without a draw.
            case GameSound::BGM_BONUS:
            case GameSound::BGM_BONUS_2:
                PlayBGM(Track(0));
                return;
            case GameSound::Footstep:
                PlayFootStep();
                return;
            case GameSound::Spin:
                PlaySoundSpin();
                return;
            case GameSound::Lobby:
                PlayBGM(ClipOf(&SoundData::AudioLobby));
                return;
        }
        ThrowOutOfRange(kind);
    }
    if (kind.Is<Other>()) {
        switch (kind.As<Other>()) {
            case Other::MineExplode:
                PlayOneShot(ClipOf(&SoundData::AudioMineExplode));
                return;
            case Other::ObjectExploded:
                PlayOneShot(ClipOf(&SoundData::ObjectExploded));
                return;
            case Other::FireExtinguished:  // has no sound of its own
                return;
        }
        ThrowOutOfRange(kind);
    }
    if (kind.Is<TypeSoundIngame>()) {
        const TypeSoundIngame type = kind.As<TypeSoundIngame>();
        if (type == TypeSoundIngame::NONE) return;  // no sound
        // Other pick-up kinds throw even when the list holds a clip for them.
        if (type != TypeSoundIngame::PICK_COIN && type != TypeSoundIngame::COLLECT_SPEED)
            ThrowOutOfRange(kind);
        const SoundData* data = soundData.get();
        if (!data) return;
        // Value 1 uses entry 0 and value 3 would use entry 2. A value of 0 would wrap to the
        // largest size_t and fail the bounds test below.
        const size_t index = static_cast<size_t>(type) - 1;
        if (index >= data->ListAudioCollects.size()) {
            engine::Log::Error("SoundData: ListAudioCollects has no clip for " + kind.Text());
            return;
        }
        PlayOneShot(data->ListAudioCollects[index]);
        return;
    }
    ThrowNotSupported(kind);
}

void SoundManager::StopSound(const SoundKind& kind) {
    if (kind.Is<GameSound>()) {
        switch (kind.As<GameSound>()) {
            case GameSound::BGM:
            case GameSound::Lobby:
                // The track is stopped only once its fade has reached zero. The test also protects
                // FadeMusic, which needs a channel.
                if (engine::AudioSource* music = bgMusic.get())
                    FadeMusic(0).OnComplete([music] { music->Stop(); });
                return;
            case GameSound::Footstep:
                StopFootStep();
                return;
            case GameSound::Spin:
                StopFx();
                return;
            // Bonus music cannot be stopped by its own kind; BGM or Lobby stops whatever the music
            // channel holds.
            case GameSound::BGM_BONUS:
            case GameSound::BGM_BONUS_2:
                break;
        }
        ThrowOutOfRange(kind);
    }
    if (kind.Is<LevelResult>() || kind.Is<TypeSoundIngame>()) {
        StopFx();
        return;
    }
    if (kind.Is<Other>()) {
        if (kind.As<Other>() != Other::MineExplode) ThrowOutOfRange(kind);
        StopFx();
        return;
    }
    ThrowNotSupported(kind);
}

// Sets full volume without regard to bgVol. The mute flag is left alone, so music that is switched
// off stays silent.
void SoundManager::Chinhamluong() {
    if (bgMusic) bgMusic->volume = 1;
}

void SoundManager::SettingFxSound(bool isOn) {
    // The list copies the references, not the channels, so the changes below reach the real ones.
    for (const engine::Ref<engine::AudioSource>& channel : {fxSound, fxSoundFootStep}) {
        if (!channel) continue;
        channel->volume = isOn ? 1.0f : 0.0f;
        channel->mute = !isOn;
    }
}

void SoundManager::SettingMusic(bool isOn) {
    // Kept even when there is no channel, because PlayBGM fades towards it: with music off, a new
    // track fades from 0 to 0 on a muted channel.
    bgVol = isOn ? 1.0f : 0.0f;
    if (!bgMusic) return;
    bgMusic->volume = bgVol;
    bgMusic->mute = !isOn;
}

void SoundManager::PlaySoundButton() {
    PlayOneShot(ClipOf(&SoundData::AudioClickBtn));
}

void SoundManager::PlaySoundReward() {
    PlayOneShot(ClipOf(&SoundData::AudioReward));
}

void SoundManager::PlaySoundSpin() {
    PlayOneShot(ClipOf(&SoundData::AudioSpinWheel));
}

void SoundManager::PlaySoundOverTime() {
    PlayOneShot(ClipOf(&SoundData::AudioOverTime));
}

void SoundManager::PlaySoundRevive() {
    PlayOneShot(ClipOf(&SoundData::AudioRevive));
}

void SoundManager::PlaySoundStartCrewmate() {
    PlayOneShot(ClipOf(&SoundData::AudioStartCrewmate));
}

void SoundManager::PlaySoundStartGrivlet() {
    PlayOneShot(ClipOf(&SoundData::AudioStartGrivlet));
}

// The win and lose clips go to the music channel, so they replace the running track and follow the
// music setting, not the effects setting.
void SoundManager::PlaySoundWinCrewmate() {
    PlayBGM(ClipOf(&SoundData::AudioWin));
}

void SoundManager::PlaySoundWinGrivlet() {
    PlayBGM(ClipOf(&SoundData::AudioLose));
}

void SoundManager::PlayFootStep() {
    // Repeated calls while walking must not restart the sound; only the first after a StopFootStep
    // goes further, and only that one reaches the analytics call.
    if (isPlayFootStep) return;
    isPlayFootStep = true;
    if (fxSoundFootStep) fxSoundFootStep->Play();
    Analytics::LogFirstLogJoystick();
}

void SoundManager::StopFootStep() {
    if (fxSoundFootStep) fxSoundFootStep->Stop();
    isPlayFootStep = false;
}

bool SoundManager::IsOnVibration() const {
    // Vibration is on until a setting is saved, and any stored value other than 1 turns it off.
    return engine::PlayerPrefs::GetInt("OnVibration", 1) == 1;
}

void SoundManager::PlayBGM(const std::shared_ptr<const engine::AudioClip>& clip) {
    if (!bgMusic) return;
    if (!clip) {
        engine::Log::Error("SoundManager: a music request found no clip; the music channel is left as it is");
        return;
    }
    engine::AudioSource& music = *bgMusic;
    // Tracks loop except the two clips named here. The comparison is by pointer, so a separate
    // clip with the same content would loop. An unset exception is null and cannot match, since a
    // null clip has already returned.
    music.loop = clip != ngoaile && clip != ngoaile2;
    music.clip = clip;
    // Set to silence before the fade is made, so that the fade rises from 0 and not from the
    // volume the last track had.
    music.volume = 0;
    FadeMusic(bgVol);
    music.Play();
}

// Needs bgMusic to be set, which both callers check first. Killing the earlier fade leaves a
// single one writing the volume, and the returned handle lets StopSound add its stop at the end.
engine::TweenHandle SoundManager::FadeMusic(float end) {
    engine::AudioSource& music = *bgMusic;
    // A fade-out still running must not stop the track that replaces it, so it goes without completing.
    engine::Tweens::Kill(music);
    return engine::Tweens::To(
        music, [&music] { return music.volume; }, [&music](float v) { music.volume = v; }, end, kFadeSeconds);
}

void SoundManager::PlayOneShot(const std::shared_ptr<const engine::AudioClip>& clip) {
    if (fxSound) fxSound->PlayOneShot(clip);
}

void SoundManager::StopFx() {
    if (fxSound) fxSound->Stop();
}

// Takes a pointer to a member, so the check for a missing catalogue is written once for all the
// single clips. The null it then returns makes PlayBGM log the request and leave the music alone.
SoundData::Clip SoundManager::ClipOf(SoundData::Clip SoundData::*field) const {
    return soundData ? soundData.get()->*field : nullptr;
}

// The index must be 0 or more. With two tracks loaded, index 1 gives the second, and index 2 is
// logged and gives null.
std::shared_ptr<const engine::AudioClip> SoundManager::Track(int index) const {
    if (!soundData) return nullptr;
    const std::vector<std::shared_ptr<const engine::AudioClip>>& tracks = soundData->AudioBgs;
    if (index < static_cast<int>(tracks.size())) return tracks[static_cast<size_t>(index)];
    engine::Log::Error("SoundData: AudioBgs has no track " + std::to_string(index) +
                       " (it needs at least 3)");
    return nullptr;
}
