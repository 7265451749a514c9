/*
 * Puts the engine's and the game's static state back to its starting values, so that one run
 * leaves nothing behind for the next. Plain fields are assigned here one by one, while classes
 * with a Reset of their own restore themselves. A static added to one of the plainly assigned
 * classes stays as the last run left it until a line for it is added here.
 */
#include "game/GameStatics.h"

#include "engine/EngineStatics.h"
#include "game/core/ConfigGame.h"
#include "game/core/GameFlags.h"
#include "game/data/PlayerData.h"
#include "game/flow/GameManager.h"
#include "game/runner/CharacterAnimatorHashedKey.h"
#include "game/runner/LevelHost.h"
#include "game/runner/Playermove.h"
#include "game/services/AdManager.h"
#include "game/services/Analytics.h"
#include "game/services/GameService.h"
#include "game/services/SdkManager.h"
#include "game/services/ZorvikConfig.h"
#include "game/services/ZorvikRemoteConfig.h"
#include "game/shop/DataTextureSkin.h"
#include "game/shop/ShopCharacter.h"
#include "game/shop/ShopEvents.h"
#include "game/track/FireBoxes.h"
#include "game/track/MovingHazards.h"
#include "game/track/PrefabStorage.h"
#include "game/track/SimplePool.h"
#include "game/track/Starplayer.h"
#include "game/track/SwingingHazards.h"
#include "game/track/TrackSegments.h"
#include "game/track/finish.h"
#include "game/track/touch.h"
#include "game/track/volumesouce.h"
#include "game/ui/GameControl.h"
#include "game/ui/MoreGamePanel.h"
#include "game/ui/PromoWeb.h"
#include "game/ui/UISetting.h"
#include "game/ui/UiEvents.h"

void ResetGameStatics() {
    // Engine state is included, so a caller needs no second call for it.
    engine::ResetEngineStatics();

    // The starting values are repeated here, so a change to one at its definition must be made
    // here too. Not all of them are zero: gameflag starts at 1 and slideplayer at "n".
    Playermove::gameflag = 1;
    Playermove::live = 0;
    Playermove::nocation.clear();
    Playermove::dangnhay = 0;
    Playermove::dangsang = 0;
    Playermove::slideplayer = "n";
    Playermove::runffect = 0;
    Playermove::daplay = 0;
    Playermove::getx = Playermove::gety = Playermove::getz = 0;
    Playermove::tranget = nullptr;
    Playermove::speedstart = 0;
    Playermove::coinplayer = 0;
    Playermove::starplayer = 0;
    Playermove::xoapet = 0;
    Playermove::onOutcome.Clear();
    finish::finishflag = 0;
    touch::flagtouch = 0;
    touch::reason.reset();
    touch::by.clear();
    Starplayer::starcheck = 0;
    GameFlags::cobao = 0;
    GameFlags::end = 0;
    ShopCharacter::flagcheck = 0;
    volumesouce::volumesound = 1;
    UISetting::musicflag = 1;

    // With the instance pointers cleared, the next run cannot reach a manager of the last one
    // through them.
    GameManager::instance = nullptr;
    PlayerData::Reset();
    SkinLooks::Reset();
    GameControl::Reset();
    LevelHost::Reset();
    AdManager::instance = nullptr;
    SdkManager::Reset();
    // The success and init flags are reset together with the stored values; clearing only the
    // values would leave the flags telling of a load whose results are gone.
    ZorvikRemoteConfig::InitSuccess = false;
    ZorvikRemoteConfig::values_.clear();
    ZorvikRemoteConfig::playfabConfig.clear();
    ZorvikRemoteConfig::isInit = false;
    GameService::SetInstance(nullptr);
    Analytics::SetObserver(nullptr);
    PrefabStorage::instance = nullptr;
    SimplePool::ClearPool();
    ConfigGame::Reset();
    ZorvikConfig::Reset();
    UiEvents::Reset();
    MoreGamePanel::Reset();
    // An empty transport replaces the one set before, as the null instance and observer do above.
    PromoWeb::SetTransport({});
    ShopEvents::Reset();
    CharacterAnimatorHashedKey::Reset();

    // Statics shared within one family of track scripts.
    WAY::chon = 0;
    hammersc::quay = engine::Vector3::zero();
    xoayquanhno::quay = engine::Vector3::zero();
    barmove::quay = engine::Vector3::zero();
    // Both huong fields start at 2, so they must not be swept to zero with the counters around
    // them.
    wallupdown::huong = 2;
    wallupdown::turnsScheduled = wallupdown::huongOrder = 0;
    chocrachocvao::huong = 2;
    boxfire::chamdat = 0;
    boxfirehard::chamdat = 0;
    resetmainboxfire1::getlocal1 = nullptr;
}
