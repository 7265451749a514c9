#include "game/services/SdkManager.h"

namespace {
SdkManager& Storage() {
    static SdkManager manager;
    return manager;
}
}  // namespace

SdkManager& SdkManager::Instance() {
    return Storage();
}

void SdkManager::Reset() {
    Storage() = SdkManager{};
}

void SdkManager::RegisterService(ServiceType serviceType, engine::Object* service) {
    switch (serviceType) {
        case ServiceType::ADVERTISEMENT:
            ads_.Register(service);
            break;
        case ServiceType::BUBBLE_ADVERTISEMENT:
            bubbleAds_.Register(service);
            break;
        case ServiceType::MORE_GAME:
            moreGames_.Register(service);
            break;
        default:
            break;
    }
}

void SdkManager::UnregisterService(ServiceType serviceType, engine::Object* service) {
    switch (serviceType) {
        case ServiceType::ADVERTISEMENT:
            ads_.Unregister(service);
            break;
        case ServiceType::BUBBLE_ADVERTISEMENT:
            bubbleAds_.Unregister(service);
            break;
        case ServiceType::MORE_GAME:
            moreGames_.Unregister(service);
            break;
        default:
            break;
    }
}
