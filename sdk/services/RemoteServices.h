// The remote services package stand-in, a world system: its dependency check, its analytics and its
// remote configuration. A run gives it the data folder and may replace the services address (--services).
// The check takes the settings' delay on the device's clock (TimeState::deviceTime, as the ad stand-in
// counts), so that a headless run meets it at the same moment of its frames; then it answers on a worker
// thread, as the package does.
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <thread>

#include "engine/scene/WorldSystem.h"
#include "sdk/services/AnalyticsService.h"
#include "sdk/services/RemoteConfigService.h"
#include "sdk/services/ServicesSettings.h"

namespace engine {
class World;
}

namespace sdk {

enum class DependencyStatus { Available, UnavailableOther };

class RemoteServices final : public engine::WorldSystem {
public:
    // Settings from the world's content folder (see ServicesSettings).
    explicit RemoteServices(engine::World& world);
    // Waits for a dependency check under way to answer.
    ~RemoteServices() override;

    static RemoteServices& Current();

    // Replaces the settings (tests); the data folder and address apply as below.
    void SetSettings(ServicesSettings settings);
    const ServicesSettings& settings() const { return settings_; }
    // Where the analytics lines and the activated values are kept; empty (the default): nowhere.
    void SetDataFolder(std::filesystem::path folder);
    const std::filesystem::path& dataFolder() const { return dataFolder_; }
    // The services server's base address, in place of the setting.
    void SetAddress(std::string address);

    // Answers on a worker thread once the check is done (the delay counted from frame step 8 on); call
    // from the main thread.
    void CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> answer);

    AnalyticsService& analytics() { return analytics_; }
    RemoteConfigService& remoteConfig() { return remoteConfig_; }

    // Frame step 8: the dependency check once due, remote-configuration answers that need no network.
    void Advance(const engine::TimeState& time) override;

private:
    void Apply();

    struct PendingCheck {
        double due;  // deviceTime
        std::function<void(DependencyStatus)> answer;
    };

    ServicesSettings settings_;
    std::filesystem::path dataFolder_;
    AnalyticsService analytics_;
    RemoteConfigService remoteConfig_;
    const engine::TimeState& time_;
    std::optional<PendingCheck> pending_;
    std::jthread check_;
};

}  // namespace sdk
