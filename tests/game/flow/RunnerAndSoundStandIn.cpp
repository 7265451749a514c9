// Stands in for the runner's operations, which the runner's own branch defines, so that the flow can be
// played in tests: every call is written down in RunnerAndSoundCalls(), and the revive does what the flow
// relies on (alive again, the revive used up). The sound manager is the real one.
#include "tests/game/flow/RunnerAndSoundStandIn.h"

#include "game/runner/Playermove.h"

std::vector<std::string>& RunnerAndSoundCalls() {
    static std::vector<std::string> calls;
    return calls;
}

namespace {
void Note(std::string call) {
    RunnerAndSoundCalls().push_back(std::move(call));
}
}  // namespace

void Playermove::UpdateMove() {
    Note("UpdateMove");
}
void Playermove::Winpose() {
    Note("Winpose");
}
void Playermove::IDEpose() {
    Note("IDEpose");
}
void Playermove::RUNpose() {
    Note("RUNpose");
}
void Playermove::initpetchage() {
    Note("initpetchage");
}
void Playermove::XoaPet() {
    Note("XoaPet");
}
void Playermove::Reviveplayer() {
    Note("Reviveplayer");
    if (live != 1) return;
    gameflag = 1;
    live = 0;
}
void Playermove::tatvolume() {
    Note("tatvolume");
}
void Playermove::batvolume() {
    Note("batvolume");
}
