#include "sdk/services/RemoteServices.h"

#include <chrono>

#include "engine/scene/World.h"
#include "sdk/http/HttpClient.h"

namespace sdk {

RemoteServices::RemoteServices(engine::World& world)
    : settings_(world.contentRoot().empty() ? ServicesSettings{}
                                            : ServicesSettings::Load(world.contentRoot())) {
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

void RemoteServices::Apply() {
    analytics_.SetFile(dataFolder_.empty() ? std::filesystem::path{} : dataFolder_ / settings_.analyticsFile);
    remoteConfig_.SetAddress(settings_.address, settings_.remoteConfigPath);
}

void RemoteServices::CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> answer) {
    // One check at a time: a second waits for the first's thread (the game asks once per run).
    if (check_.joinable()) check_.join();
    const auto delay = std::chrono::duration<double>(settings_.dependencyCheckSeconds);
    const DependencyStatus status =
        settings_.dependenciesAvailable ? DependencyStatus::Available : DependencyStatus::UnavailableOther;
    check_ = std::jthread([delay, status, answer = std::move(answer)] {
        std::this_thread::sleep_for(delay);
        answer(status);
    });
}

void RemoteServices::Advance(const engine::TimeState&) {
    remoteConfig_.Advance();
}

}  // namespace sdk
