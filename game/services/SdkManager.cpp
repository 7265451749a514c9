/*
 * Keeps one registry in a function-local static and passes each registration to the slot that
 * SlotOf finds for its type. A type without a slot gives nullptr, and the call then does nothing.
 */
#include "game/services/SdkManager.h"

#include <utility>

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
    // Assigns into the same object, so references from Instance stay valid; clientKey and
    // isSandbox return to their defaults too.
    Storage() = SdkManager{};
}

void SdkManager::RegisterService(ServiceType serviceType, engine::Object* service) {
    if (AnySlot* slot = SlotOf(serviceType)) slot->Register(service);
}

void SdkManager::UnregisterService(ServiceType serviceType, engine::Object* service) {
    if (AnySlot* slot = SlotOf(serviceType)) slot->Unregister(service);
}

SdkManager::AnySlot* SdkManager::SlotOf(ServiceType serviceType) {
    const std::pair<ServiceType, AnySlot*> slots[] = {
        {ServiceType::ADVERTISEMENT, &ads_},
        {ServiceType::BUBBLE_ADVERTISEMENT, &bubbleAds_},
        {ServiceType::MORE_GAME, &moreGames_},
    };
    for (const auto& [type, slot] : slots)
        if (type == serviceType) return slot;
    return nullptr;
}
