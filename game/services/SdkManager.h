// The maker's service registry: one slot per kind of service it knows, filled by the services that
// register themselves (the ad manager, at its creation). A plain object made on first use.
#pragma once

#include <string>

#include "engine/object/Object.h"
#include "engine/object/Ref.h"
#include "game/services/IAdsManager.h"

enum class ServiceType {
    SDK_MANAGER = 0,
    ADVERTISEMENT = 1,
    BUBBLE_ADVERTISEMENT = 2,
    MORE_GAME = 3,
    AUTHENTICATION = 4,
    LEADERBOARD = 5,
    PAYMENT = 6,
    REMOTE_DATA = 7,
    PLAYER_DATA = 8,
    TRACKING = 9,
    LOCATION = 10,
};

class SdkManager {
public:
    static SdkManager& Instance();
    // Empties every slot (tests).
    static void Reset();

    // The registered services; nullptr for an empty slot or a service that is gone.
    IAdsManager* AdsManager() const { return ads_.Get(); }
    IMoreGamesManager* MoreGamesManager() const { return moreGames_.Get(); }
    IBubbleAdManager* BubbleAdManager() const { return bubbleAds_.Get(); }

    // Kept for the maker's services; nothing reads them.
    std::string clientKey;
    bool isSandbox = true;

    // Fills the slot of the type when it is empty and the service has that slot's interface; other types
    // and a missing service are ignored.
    void RegisterService(ServiceType serviceType, engine::Object* service);
    // Empties the slot of the type only if it holds this very service.
    void UnregisterService(ServiceType serviceType, engine::Object* service);

private:
    class AnySlot {
    public:
        virtual void Register(engine::Object* candidate) = 0;
        virtual void Unregister(engine::Object* candidate) = 0;

    protected:
        ~AnySlot() = default;
    };

    // A service held weakly: it reads as empty once its object is gone.
    template <class I>
    struct Slot final : AnySlot {
        engine::Ref<engine::Object> object;
        I* service = nullptr;
        I* Get() const { return object ? service : nullptr; }
        void Register(engine::Object* candidate) override {
            I* typed = dynamic_cast<I*>(candidate);
            if (Get() || !typed) return;
            object = candidate;
            service = typed;
        }
        void Unregister(engine::Object* candidate) override {
            if (Get() && object.raw() == candidate) *this = Slot{};
        }
    };

    // The slot of a service type; nullptr for the types that have none.
    AnySlot* SlotOf(ServiceType serviceType);

    Slot<IAdsManager> ads_;
    Slot<IMoreGamesManager> moreGames_;
    Slot<IBubbleAdManager> bubbleAds_;
};
