// The settings popup: the music and sound switches, each showing "ON" or "OFF", and a rate button that
// opens the game's store page. It opens and closes through its own Open and Close (bound in the scene to
// the lobby's and the top bar's settings buttons and to its close button), which pause and resume the
// game; the screen base's Show is not used, so IsShow() stays false.
//
// A switch tap first flips its flag, by a call the scene binds to the same button ahead of the popup's
// own listener (tunoffmusic for music, turnonoffsound.turnon for sound), then the popup applies it.
#pragma once

#include "engine/data/FieldsFwd.h"
#include "engine/object/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "game/ui/UICanvas.h"

class UISetting : public UICanvas {
public:
    engine::Ref<engine::Button> btnMusic;
    // "ON" or "OFF".
    engine::Ref<engine::Text> txtMusic;
    engine::Ref<engine::Button> btnSound;
    // "ON" or "OFF".
    engine::Ref<engine::Text> txtSound;
    engine::Ref<engine::Button> btnRateUs;

    // Music: 1 on, -1 off. For the process only: every run starts with music on.
    static inline int musicflag = 1;

    // Binds the switches and the rate button and shows the switches' texts: first from the flags, then
    // from the stored settings.
    void Awake() override;
    // The objects activate and deactivate without Show; observers still hear of it (UiEvents).
    void OnEnable() override;
    void OnDisable() override;

    // Texts from the stored music and sound settings.
    void RestoreSettings();
    // Flips the music flag; clicks when music is now on.
    void tunoffmusic();
    // Applies the music flag: on is stored and clicks, off is not stored.
    void ToggleMusic();
    // Applies the effect-sound flag (volumesouce::volumesound): clicks once more when on, and once in any
    // case; nothing is stored.
    void ToggleSound();
    // Opens the game's page in the store.
    void Rate();
    // Shows the popup and pauses the game, with a click.
    void Open();
    // Hides the popup and resumes the game, with a click.
    void Close();

    static void BindFields(engine::Fields<UISetting>& f);

private:
    void ShowSwitch(engine::Text* text, bool on) const;
    static void ReportSwitches();
};
