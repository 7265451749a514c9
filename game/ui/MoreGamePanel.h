// The cross-promotion panel: tiles that advertise the maker's other games. On its first activation it
// takes the promoted apps (the answer of this run, else a request to the cross-promotion server when the
// device is online, else the cached answer), drops the installed ones and fills its tiles with apps drawn
// at random; it draws again every timeToLoadPromo seconds of real time while it is shown.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/data/FieldsFwd.h"
#include "engine/object/Ref.h"
#include "game/services/AppPromotion.h"
#include "game/ui/AppInfoItem.h"
#include "game/ui/UICanvas.h"

class MoreGamePanel : public UICanvas {
public:
    // The setting that keeps the last answer that parsed.
    static constexpr const char* ZorvikPromoJsonCacheKey = "ZorvikPromoJsonCache";

    std::vector<engine::Ref<AppInfoItem>> listGames;
    // The answer used when nothing is cached.
    std::string PromoteDefault;
    TypeMoreGamePanel type = TypeMoreGamePanel::EndGame_SceneLevel;
    // The period of the reshuffle, in seconds of real time; none when 0 or less.
    float timeToLoadPromo = 30;

    // The answer parsed in this run, shared by every panel.
    static inline std::optional<AppPromotion> data;
    // The package names of the tiles each fill gave an app, in tile order (the event log).
    static inline engine::Event<const std::vector<std::string>&> onFill;

    void Start() override;

    // Parses a non-empty answer into `data` and fills the tiles.
    void OnLoadAdData(const std::string& jsonData);
    // Fills the tiles with distinct apps drawn from those not installed.
    void HandleData();
    // Any network reachability.
    static bool IntenetAvaiable();
    void OnClickBack() {}

    // The cached answer, PromoteDefault when none; setting stores it at once.
    std::string ZorvikPromoJsonCache() const;
    static void SetZorvikPromoJsonCache(const std::string& json);
    // The request for this game's promotion list.
    static std::string RequestUrl();

    // Forgets the answer and the listeners (a fresh start).
    static void Reset();

    static void BindFields(engine::Fields<MoreGamePanel>& f);
};
