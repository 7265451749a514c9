/*
 * Ties each service component class to the text name it is registered under. The names are string
 * literals, so renaming a class leaves its registered name unchanged, while editing a literal
 * breaks any scene data that still uses the old one.
 */
#include "game/services/ServicesTypes.h"

#include "engine/data/ComponentRegistration.h"
#include "game/services/AdManager.h"
#include "game/services/AdMobController.h"
#include "game/services/GameService.h"
#include "game/services/MaxMediationController.h"
#include "game/services/MoPubController.h"
#include "game/services/NotificationManager.h"

void RegisterServicesTypes() {
    engine::ComponentType::Register<AdManager>("AdManager");
    engine::ComponentType::Register<MaxMediationController>("MaxMediationController");
    engine::ComponentType::Register<MoPubController>("MoPubController");
    engine::ComponentType::Register<AdMobController>("AdMobController");
    engine::ComponentType::Register<NotificationManager>("NotificationManager");
    engine::ComponentType::Register<GameService>("GameService");
}
