/*
 * Ties each clip field of the catalogue to the key that scene data uses for it.
 */
#include "game/audio/SoundData.h"

#include "engine/data/FieldTable.h"

// A key renamed here must be renamed in the scene data too. In AudioBgs and ListAudioCollects the
// order of the entries matters, since the sound manager picks from them by index.
void SoundData::BindFields(engine::Fields<SoundData>& f) {
    f.Field("AudioClickBtn", &SoundData::AudioClickBtn)
        .Field("AudioRevive", &SoundData::AudioRevive)
        .Field("AudioReward", &SoundData::AudioReward)
        .Field("AudioSpinWheel", &SoundData::AudioSpinWheel)
        .Field("AudioStartCrewmate", &SoundData::AudioStartCrewmate)
        .Field("AudioStartGrivlet", &SoundData::AudioStartGrivlet)
        .Field("AudioWin", &SoundData::AudioWin)
        .Field("AudioLose", &SoundData::AudioLose)
        .Field("AudioLobby", &SoundData::AudioLobby)
        .Field("AudioBgs", &SoundData::AudioBgs)
        .Field("AudioOverTime", &SoundData::AudioOverTime)
        .Field("AudioMineExplode", &SoundData::AudioMineExplode)
        .Field("ObjectExploded", &SoundData::ObjectExploded)
        .Field("ListAudioCollects", &SoundData::ListAudioCollects);
}
