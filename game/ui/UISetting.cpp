/*
 * Shows and applies the music and sound switches, and pauses the game on opening and resumes it on
 * closing. Awake ends on the stored settings for the texts, while a tap shows the flag held in
 * memory. The flags must already be flipped when ToggleMusic or ToggleSound runs, as neither flips
 * them. A toggle sets its text, tells the sound manager and reports to UiEvents.
 */
#include "game/ui/UISetting.h"

#include "engine/core/Log.h"
#include "engine/data/FieldTable.h"
#include "engine/scene/GameObject.h"
#include "game/audio/SoundManager.h"
#include "game/data/PlayerData.h"
#include "game/data/PlayerDataManager.h"
#include "game/services/ZorvikConfig.h"
#include "game/track/volumesouce.h"
#include "game/ui/GameControl.h"
#include "game/ui/UiEvents.h"
#include "sdk/links/LinkOpener.h"

namespace {
constexpr const char* kScreenName = "UISetting";

void PlayButtonSound() {
    if (SoundManager* sound = SoundManager::Instance()) sound->PlaySoundButton();
}

// Unlike PlayButtonSound, which passes over a missing sound manager silently, this logs it, since
// the switch then has no effect on the sound.
SoundManager* Sound() {
    SoundManager* sound = SoundManager::Instance();
    if (!sound) engine::Log::Error("UISetting: no sound manager; the switch changes no sound");
    return sound;
}
}  // namespace

void UISetting::Awake() {
    if (btnMusic) btnMusic->onClick.Add([this] { ToggleMusic(); });
    if (btnSound) btnSound->onClick.Add([this] { ToggleSound(); });
    if (btnRateUs) btnRateUs->onClick.Add([this] { Rate(); });
    // Set from the flags first, so the texts are filled even when RestoreSettings finds no store
    // and returns early.
    ShowSwitch(txtSound.get(), volumesouce::volumesound == 1);
    ShowSwitch(txtMusic.get(), musicflag == 1);
    RestoreSettings();
}

void UISetting::OnEnable() {
    UiEvents::screenShown.Invoke(kScreenName, true);
}

void UISetting::OnDisable() {
    // An object on its way out (the world ending) is not closed by anyone.
    if (!gameObject()->IsDestroyRequested()) UiEvents::screenShown.Invoke(kScreenName, false);
}

void UISetting::RestoreSettings() {
    const PlayerDataManager* store = PlayerData::Store();
    if (!store) {
        engine::Log::Error("UISetting: no player data store; the switches show the flags");
        return;
    }
    ShowSwitch(txtMusic.get(), store->GetMusicSetting());
    ShowSwitch(txtSound.get(), store->GetSoundSetting());
}

void UISetting::tunoffmusic() {
    // Negation swaps 1 and -1; a flag of 0 would stay 0.
    musicflag = -musicflag;
    if (musicflag > 0) PlayButtonSound();
}

void UISetting::ToggleMusic() {
    // After a tap with music on, tunoffmusic has made the flag -1, so this is false: the text
    // becomes "OFF", nothing is stored and SettingMusic gets false.
    const bool on = musicflag == 1;
    ShowSwitch(txtMusic.get(), on);
    if (on) {
        // Music off is not stored: the next run starts with it on again.
        if (PlayerDataManager* store = PlayerData::Store()) store->SetMusicSetting(true);
        PlayButtonSound();
    }
    if (SoundManager* sound = Sound()) sound->SettingMusic(on);
    ReportSwitches();
}

void UISetting::ToggleSound() {
    const bool on = volumesouce::volumesound == 1;
    ShowSwitch(txtSound.get(), on);
    if (on) PlayButtonSound();
    PlayButtonSound();
    if (SoundManager* sound = Sound()) sound->SettingFxSound(on);
    ReportSwitches();
}

void UISetting::Rate() {
    sdk::LinkOpener::Current().Open(ZorvikConfig::OPEN_LINK_RATE());
}

void UISetting::Open() {
    // Activating the object directly leaves isShow false, so the report that Show would make comes
    // from OnEnable instead. The popup opens even when there is no game to pause.
    gameObject()->SetActive(true);
    if (GameControl* game = GameControl::Current())
        game->Pause();
    else
        engine::Log::Error("UISetting: no game to pause");
    PlayButtonSound();
}

void UISetting::Close() {
    gameObject()->SetActive(false);
    if (GameControl* game = GameControl::Current())
        game->Resume();
    else
        engine::Log::Error("UISetting: no game to resume");
    PlayButtonSound();
}

void UISetting::ShowSwitch(engine::Text* text, bool on) const {
    if (text) text->text = on ? "ON" : "OFF";
}

void UISetting::ReportSwitches() {
    // Both states go out together, whichever switch was tapped.
    UiEvents::settingsApplied.Invoke(musicflag == 1, volumesouce::volumesound == 1);
}

void UISetting::BindFields(engine::Fields<UISetting>& f) {
    f.Inherit<UICanvas>()
        .Field("btnMusic", &UISetting::btnMusic)
        .Field("txtMusic", &UISetting::txtMusic)
        .Field("btnSound", &UISetting::btnSound)
        .Field("txtSound", &UISetting::txtSound)
        .Field("btnRateUs", &UISetting::btnRateUs)
        .Method("tunoffmusic", &UISetting::tunoffmusic)
        .Method("ToggleMusic", &UISetting::ToggleMusic)
        .Method("ToggleSound", &UISetting::ToggleSound)
        .Method("Rate", &UISetting::Rate)
        .Method("Open", &UISetting::Open)
        .Method("Close", &UISetting::Close);
}
