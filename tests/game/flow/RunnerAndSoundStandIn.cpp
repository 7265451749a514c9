// Stands in for the sound manager's operations, which its own branch defines, so that the flow can be
// played in tests: every call is written down in RunnerAndSoundCalls(). The runner is the real one.
#include "tests/game/flow/RunnerAndSoundStandIn.h"

#include "game/audio/SoundManager.h"

std::vector<std::string>& RunnerAndSoundCalls() {
    static std::vector<std::string> calls;
    return calls;
}

namespace {
void Note(std::string call) {
    RunnerAndSoundCalls().push_back(std::move(call));
}
}  // namespace

void SoundManager::PlayFxSound(GameSound kind) {
    Note("Play " + std::string(kind == GameSound::BGM     ? "BGM"
                               : kind == GameSound::Lobby ? "Lobby"
                                                          : "other"));
}
void SoundManager::PlayFxSound(LevelResult kind) {
    Note("Play " + std::string(kind == LevelResult::Win    ? "Win"
                               : kind == LevelResult::Lose ? "Lose"
                                                           : "NotDecided"));
}
void SoundManager::StopSound(GameSound kind) {
    Note("Stop " + std::string(kind == GameSound::BGM     ? "BGM"
                               : kind == GameSound::Lobby ? "Lobby"
                                                          : "other"));
}
void SoundManager::Chinhamluong() {
    Note("Chinhamluong");
}
void SoundManager::StopFootStep() {
    Note("StopFootStep");
}
void SoundManager::PlaySoundButton() {
    Note("PlaySoundButton");
}
