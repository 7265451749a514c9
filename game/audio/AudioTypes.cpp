/*
 * Registers the sound component types under the names by which scene data refers to them.
 */
#include "game/audio/AudioTypes.h"

#include "engine/data/ComponentRegistration.h"
#include "engine/scene/ComponentType.h"
#include "game/audio/SoundData.h"
#include "game/audio/SoundManager.h"

void RegisterAudioTypes() {
    engine::ComponentType::Register<SoundData>("SoundData");
    engine::ComponentType::Register<SoundManager>("SoundManager");
}
