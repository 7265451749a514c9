// The one place where game code asks for advertisements: the banner, interstitials at named placements
// and rewarded videos. A persistent component of the main scene. No ad mediation is wired in yet, so
// every request is logged at debug level and shows nothing.
#pragma once

#include <string>

#include "engine/object/Ref.h"
#include "engine/scene/Component.h"

class AdManager : public engine::Component {
public:
    // The first ad manager created; nullptr when there is none.
    static AdManager* Instance() { return instance.get(); }

    void Awake() override {
        if (!instance) instance = this;
    }

    // Starts the mediation adapter.
    void Init();
    // Shows the bottom banner; true when one is shown.
    bool ShowBanner(int bannerId);
    // Shows one full-screen advertisement of kind `id` for the placement; true when one is shown.
    bool ShowInterstitial(const std::string& placement, int id);

private:
    friend void ResetGameStatics();
    static inline engine::Ref<AdManager> instance;
};
