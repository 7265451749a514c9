// The catalogue of the clips the sound manager plays, filled from scene data.
#pragma once

#include <memory>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/data/FieldsFwd.h"
#include "engine/scene/Component.h"

class SoundData : public engine::Component {
public:
    using Clip = std::shared_ptr<const engine::AudioClip>;

    Clip AudioClickBtn;
    Clip AudioRevive;
    Clip AudioReward;
    Clip AudioSpinWheel;
    Clip AudioStartCrewmate;
    Clip AudioStartGrivlet;
    Clip AudioWin;
    Clip AudioLose;
    Clip AudioLobby;
    // In-game music; the first three are drawn from.
    std::vector<Clip> AudioBgs;
    Clip AudioOverTime;
    Clip AudioMineExplode;
    Clip ObjectExploded;
    // Pick-up effects, by TypeSoundIngame value - 1.
    std::vector<Clip> ListAudioCollects;

    static void BindFields(engine::Fields<SoundData>& f);
};
