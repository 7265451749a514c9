/*
 * Ties the settings, data folder and address to the analytics and remote configuration members:
 * each setter stores its value, then Apply hands the result on. A dependency check is only noted
 * when asked for; Advance compares its due time with the device clock, starts the worker that
 * answers, and then lets remote configuration deliver its own due answers.
 */
#include "sdk/services/RemoteServices.h"

#include "engine/scene/World.h"
#include "engine/time/Time.h"

namespace sdk {

RemoteServices::RemoteServices(engine::World& world)
    : settings_(world.contentRoot().empty() ? ServicesSettings{}
                                            : ServicesSettings::Load(world.contentRoot())),
      time_(world.time()) {
    Apply();
}

RemoteServices::~RemoteServices() = default;

RemoteServices& RemoteServices::Current() {
    return engine::World::Current().Get<RemoteServices>();
}

void RemoteServices::SetSettings(ServicesSettings settings) {
    settings_ = std::move(settings);
    Apply();
}

void RemoteServices::SetDataFolder(std::filesystem::path folder) {
    dataFolder_ = std::move(folder);
    remoteConfig_.SetDataFolder(dataFolder_);
    Apply();
}

void RemoteServices::SetAddress(std::string address) {
    settings_.address = std::move(address);
    Apply();
}

// The analytics path needs both the folder and the file name, so a change of either comes through
// here. With no folder the path stays empty instead of becoming a bare, relative file name.
void RemoteServices::Apply() {
    analytics_.SetFile(dataFolder_.empty() ? std::filesystem::path{} : dataFolder_ / settings_.analyticsFile);
    remoteConfig_.SetAddress(settings_.address, settings_.remoteConfigPath);
}

void RemoteServices::CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> answer) {
    pending_ = PendingCheck{time_.deviceTime + settings_.dependencyCheckSeconds, std::move(answer)};
}

void RemoteServices::Advance(const engine::TimeState& time) {
    if (pending_ && time.deviceTime >= pending_->due) {
        const DependencyStatus status = settings_.dependenciesAvailable ? DependencyStatus::Available
                                                                        : DependencyStatus::UnavailableOther;
        // One check at a time: the game asks once per run.
        if (check_.joinable()) check_.join();
        // The worker holds its own copies of the status and the callback, so the lambda itself
        // reads nothing of this object.
        check_ = std::jthread([status, answer = std::move(pending_->answer)] { answer(status); });
        pending_.reset();
    }
    remoteConfig_.Advance();
}

}  // namespace sdk
