#include "game/services/AdManager.h"

#include "engine/core/Log.h"

void AdManager::Init() {
    engine::Log::Debug("AdManager: no ad mediation to start");
}

bool AdManager::ShowBanner(int bannerId) {
    engine::Log::Debug("AdManager: no ad mediation; banner " + std::to_string(bannerId) + " not shown");
    return false;
}

bool AdManager::ShowInterstitial(const std::string& placement, int id) {
    engine::Log::Debug("AdManager: no ad mediation; interstitial " + std::to_string(id) + " for \"" +
                       placement + "\" not shown");
    return false;
}
