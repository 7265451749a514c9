/*
 * Drives a play session: sets up shared services, loads level scenes on top of the base scene,
 * moves the game between states and stores progress. LoadLevel starts an asynchronous load; the
 * game enters the lobby when OnLevelFinishedLoading hands over the new level's manager, and a
 * failed load goes on to another scene. StartCurrentLevel then begins play and EndCurrentLevel
 * closes it, advancing the level record after a win. Awake must run first, since it makes the
 * state machine and the level record that other methods use without checks.
 */
#include "game/flow/GameManager.h"

#include <algorithm>
#include <stdexcept>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Saturating.h"
#include "engine/data/FieldTable.h"
#include "engine/net/Reachability.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/World.h"
#include "engine/time/Time.h"
#include "engine/tween/TweenSystem.h"
#include "game/core/GameFlags.h"
#include "game/core/Yielders.h"
#include "game/data/PlayerData.h"
#include "game/services/AdManager.h"
#include "game/services/Analytics.h"
#include "game/services/ZorvikRemoteConfig.h"
#include "game/shop/DataTextureSkin.h"
#include "game/ui/PopupDialogCanvas.h"

void GameManager::Awake() {
    instance = this;
    gameStateController = std::make_unique<GameFSM>(this);
    profile = std::make_unique<Profile>(playerDataManager);
    PlayerData::Set(*this, playerDataManager.get(), profile.get());
    SkinLooks::Set(*this, dataTextureSkin.get());
    GameControl::Set(*this, this);
    LevelHost::Set(*this, this);
    // The tweening library needs no set-up beyond its world system, made here so that it exists from the
    // start.
    engine::World::Current().Get<engine::TweenSystem>();
    engine::Log::SetEnabled(false);
    if (playerDataManager) {
        // Returns whether a popup was there to take the text, so the caller can tell when nothing
        // was shown.
        playerDataManager->tellPlayer = [](const std::string& text) {
            PopupDialogCanvas* box = PopupDialogCanvas::Instance();
            if (box) box->Show(text);
            return box != nullptr;
        };
        dataLevel = playerDataManager->GetDataLevel();
    } else {
        engine::Log::Error("GameManager: no PlayerDataManager; playing from a fresh level record");
        dataLevel = std::make_shared<DataLevel>();
    }
}

void GameManager::Start() {
    if (AdManager* ads = AdManager::Instance()) {
        ads->Init();
        ads->ShowBanner(1);
    } else {
        engine::Log::Error("GameManager: no AdManager in the scene");
    }
    LoadLevel();
    if (uiController) uiController->Init();
    if (mainCamera) mainCamera->Init();
}

void GameManager::Update() {
    if (HasLevel()) gameStateController->Tick();
    // Runs without a level too, so the connection is also checked while a scene loads.
    CheckInternet();
}

void GameManager::LateUpdate() {
    if (HasLevel()) gameStateController->LateTick();
}

void GameManager::FixedUpdate() {
    if (HasLevel()) gameStateController->FixedTick();
}

void GameManager::StartCurrentLevel() {
    Analytics::LogTapToPlay();
    gameStateController->ChangeState(GameState::IN_GAME);
}

void GameManager::LoadLevel() {
    engine::SceneManager& scenes = engine::World::Current().scenes();
    isLevelLoading = true;
    // With more than one scene loaded, the one at position 1 is taken to be the previous level and
    // is unloaded; a record at level 0 skips this.
    if (dataLevel->GetLevel() != 0 && scenes.sceneCount() > 1)
        scenes.UnloadSceneAsync(scenes.GetSceneAt(1).buildIndex);
    currentLevelManager = nullptr;
    failedLevels_.clear();
    const int index = GetCurrentLevelBuildIndex(*dataLevel);
    // Build index 0 is not accepted as a level, so a valid index runs from 1 to the count less
    // one; with 10 scenes that is 1 to 9.
    if (index >= 1 && index < scenes.sceneCountInBuildSettings()) {
        LoadLevelScene(index);
    } else {
        engine::Log::Error("No valid scenes found!");
        const int fallback = FallbackBuildIndex();
        if (fallback >= 0) LoadLevelScene(fallback);
    }
    if (uiController) uiController->OpenLoading(true);
}

void GameManager::LoadLevelScene(int buildIndex) {
    // The callback holds a Ref and tests it, because the load can end after this object is gone.
    engine::World::Current()
        .scenes()
        .LoadSceneAsync(buildIndex, engine::LoadSceneMode::Additive)
        ->OnCompleted([self = engine::Ref<GameManager>(this), buildIndex](engine::AsyncOperation& op) {
            if (!self) return;
            if (op.failed())
                self->OnLevelSceneFailed(buildIndex);
            else
                self->OnLevelSceneLoaded(buildIndex);
        });
}

// The state does not change here: the lobby waits for OnLevelFinishedLoading. The index is kept as
// the first choice if a later load fails.
void GameManager::OnLevelSceneLoaded(int buildIndex) {
    engine::SceneManager& scenes = engine::World::Current().scenes();
    scenes.SetActiveScene(scenes.GetSceneByBuildIndex(buildIndex));
    lastLoadedLevel_ = buildIndex;
}

// Each failed index joins failedLevels_, which LevelToTryAfterFailure skips, so the chain of
// retries ends once no index is left.
void GameManager::OnLevelSceneFailed(int buildIndex) {
    // The engine has logged why; the player would otherwise wait behind the loading cover for ever.
    failedLevels_.push_back(buildIndex);
    if (PopupDialogCanvas* box = PopupDialogCanvas::Instance()) box->Show(kLevelLoadFailedText);
    const int next = LevelToTryAfterFailure();
    if (next < 0) {
        engine::Log::Error("No level scene of the build list can be loaded");
        return;
    }
    engine::Log::Error("Level scene " + std::to_string(buildIndex) +
                       " cannot be loaded; loading build index " + std::to_string(next) + " in its place");
    LoadLevelScene(next);
}

int GameManager::LevelToTryAfterFailure() const {
    const int count = engine::World::Current().scenes().sceneCountInBuildSettings();
    const auto usable = [&](int index) {
        return index >= 1 && index < count &&
               std::find(failedLevels_.begin(), failedLevels_.end(), index) == failedLevels_.end();
    };
    if (usable(lastLoadedLevel_)) return lastLoadedLevel_;
    // The normal levels from the first on, then the bonus levels and the tutorial before them.
    const int first = std::max(levelStartIndex, 1);
    // The modulo visits each index from 1 to count - 1 once, wrapping at the end. With count 10
    // and first 3 the order is 3 to 9, then 1 and 2. With one scene or none the loop does not run,
    // so there is no division by zero.
    for (int step = 0; step < count - 1; ++step) {
        const int index = 1 + (first - 1 + step) % (count - 1);
        if (usable(index)) return index;
    }
    return -1;
}

// The upper bound of Range is exclusive: 10 scenes give Range(8, 9), which can only be 8, and with
// 9 scenes or fewer the random draw is skipped.
int GameManager::FallbackBuildIndex() const {
    constexpr int kFirstRandomIndex = 8;
    const int sceneCount = engine::World::Current().scenes().sceneCountInBuildSettings();
    // A random level from build index 8 up to the last-but-one scene; a shorter build list has no such
    // range, and its first normal level is taken instead.
    if (sceneCount - 1 > kFirstRandomIndex) return engine::Random::Range(kFirstRandomIndex, sceneCount - 1);
    if (levelStartIndex >= 1 && levelStartIndex < sceneCount) {
        engine::Log::Error("The build list has no scenes from index " + std::to_string(kFirstRandomIndex) +
                           " to draw from; loading the first normal level (build index " +
                           std::to_string(levelStartIndex) + ")");
        return levelStartIndex;
    }
    engine::Log::Error("The build list has no level scene to load");
    return -1;
}

void GameManager::OnLevelFinishedLoading(LevelManager* levelManager) {
    // Set before the change of state, so that the lobby's enter action and any listener already
    // find the new level.
    currentLevelManager = levelManager;
    gameStateController->ChangeState(GameState::LOBBY);
    if (uiController) uiController->OpenLoading(false);
    isLevelLoading = false;
    if (uiController && uiController->uiMainLobby) uiController->uiMainLobby->Show(true, true);
    if (uiController && uiController->uiMainLobby && uiController->uiMainLobby->btnHide)
        uiController->uiMainLobby->btnHide->gameObject()->SetActive(true);
}

void GameManager::DelayedEndgame(LevelResult result) {
    StartCoroutine(EndgameAfterDelay(result));
}

engine::Coroutine GameManager::EndgameAfterDelay(LevelResult result) {
    co_await Yielders::Get(kEndgameDelay);
    EndCurrentLevel(result);
}

void GameManager::EndCurrentLevel(LevelResult result) {
    // The end state comes first: its enter action logs the display level, which IncreaseLevel then
    // raises by one. A loss leaves the record alone, so LoadLevel works from the same level again.
    gameStateController->ChangeState(GameState::END_GAME);
    if (result == LevelResult::Win) IncreaseLevel(dataLevel);
}

void GameManager::Revive() {
    gameStateController->ChangeState(GameState::REVIVE);
}

void GameManager::GetIngame() {
    gameStateController->ChangeState(GameState::IN_GAME);
}

void GameManager::Pause() {
    engine::Time::SetTimeScale(0);
    if (LevelManager* level = CurrentLevelManager()) level->mutevol();
    GameFlags::cobao = 1;
    UiController::SetJoystickMovement(false);
}

void GameManager::Resume() {
    if (LevelManager* level = CurrentLevelManager()) level->playmutevol();
    engine::Time::SetTimeScale(1);
    GameFlags::cobao = 0;
    // Before the first level has reported there is no state yet, and nothing to play.
    const Common::FSM::FSMState* state = gameStateController->currentState();
    // That leaves IN_GAME and REVIVE: in the lobby and on the end screen Resume does not turn the
    // joystick on.
    if (state && state->GetId() != static_cast<int>(GameState::LOBBY) &&
        state->GetId() != static_cast<int>(GameState::END_GAME))
        UiController::SetJoystickMovement(true);
}

void GameManager::CheckInternet() {
    // Unscaled time, because going offline sets the time scale to 0 and a scaled timer would then
    // never reach the next check.
    timeCheckInternet += engine::Time::unscaledDeltaTime();
    if (timeCheckInternet < timeToCheckInternet) return;
    timeCheckInternet = 0;
    if (!ZorvikRemoteConfig::GetBoolConfig(ZorvikRemoteConfig::kConfigCheckInternet, true)) return;
    engine::GameObject* popup = uiController ? uiController->popupNoInternet.get() : nullptr;
    if (engine::Reachability::internetReachability() != engine::NetworkReachability::NotReachable) {
        // The time scale is restored only when an outage ends, so routine online checks do not
        // undo a Pause.
        if (isNointernet) engine::Time::SetTimeScale(1);
        isNointernet = false;
        timeToCheckInternet = kCheckOnlineSeconds;
        if (popup) popup->SetActive(false);
    } else {
        isNointernet = true;
        timeToCheckInternet = kCheckOfflineSeconds;
        if (popup) popup->SetActive(true);
        engine::Time::SetTimeScale(0);
    }
}

void GameManager::ShowInterAds(const std::string& placement) {
    // A call that finds the flag unset only sets it and shows no ad; later calls that find it set
    // reach the ad manager.
    if (!isShowInter) {
        isShowInter = true;
        return;
    }
    if (AdManager* ads = AdManager::Instance())
        ads->ShowInterstitial(placement, 1);
    else
        engine::Log::Error("GameManager: no AdManager for the interstitial \"" + placement + "\"");
}

void GameManager::ShowInterAdsEndGame(const std::string& placement) {
    ShowInterAds(placement);
}

// Throws before anything changes unless the record is a normal level. The record is altered in
// place, so whoever shares it sees the new level even when there is no data manager to store it.
void GameManager::IncreaseLevel(const std::shared_ptr<DataLevel>& record) {
    if (record->GetLevelType() != LevelType::NormalLevel)
        throw std::out_of_range("IncreaseLevel: only a normal level advances, not a " +
                                ToString(record->GetLevelType()) + " level");
    const int next = GetNextNormalLevel();
    record->SetLevel(next);
    record->SetKeyCollected(false);
    record->SetDisplayLevel(engine::SaturatingAdd(record->GetDisplayLevel(), 1));
    if (playerDataManager)
        playerDataManager->SetDataLevel(record);
    else
        engine::Log::Error("GameManager: no PlayerDataManager; the level record is not stored");
}

LevelManager* GameManager::CurrentLevelManager() const {
    if (!currentLevelManager)
        engine::Log::Error("Level " + std::to_string(dataLevel->GetLevel()) +
                           " does not have a LevelManager or Level has not been loaded!");
    return currentLevelManager.get();
}

int GameManager::GetCurrentLevelBuildIndex(DataLevel& record) const {
    const int sceneCount = engine::World::Current().scenes().sceneCountInBuildSettings();
    // The stored level may be anywhere in int's range; past the build list it is an invalid index.
    const auto from = [&](int startIndex) {
        // Level 1 is the start index itself: start 3 and level 5 give build index 7.
        return engine::SaturatingAdd(startIndex - 1, record.GetLevel());
    };
    switch (record.GetLevelType()) {
        case LevelType::NormalLevel: {
            const int index = from(levelStartIndex);
            // A result of 0 or less falls back to build index 1; one past the end is returned as
            // it is, and LoadLevel rejects it.
            if (index > 0) return index;
            if (sceneCount > 1) return 1;
            engine::Log::Error("There are no level scenes!");
            return -1;
        }
        case LevelType::Tutorial:
            if (tutorialStartIndex >= 1 && from(tutorialStartIndex) >= 0) return from(tutorialStartIndex);
            engine::Log::Error("đâu là chỗ thứ 2, Tutorial");
            break;
        case LevelType::Bonus:
            if (bonusStartIndex <= 0) return 1;
            if (from(bonusStartIndex) >= 0) return from(bonusStartIndex);
            engine::Log::Error("đâu là chỗ đầu tiên, bonus");
            break;
        default:
            throw std::out_of_range(
                "GetCurrentLevelBuildIndex: " + std::to_string(static_cast<int>(record.GetLevelType())) +
                " is not a level type");
    }
    // A tutorial or bonus record without a scene goes on as a normal level of the same number.
    record.SetLevelType(LevelType::NormalLevel);
    // Ends after one more call, since the normal branch returns in every case. The record keeps
    // the changed type, which is why it is taken by non-const reference.
    return GetCurrentLevelBuildIndex(record);
}

// Levels 1 to count map to build indices from levelStartIndex to the last: 30 scenes with start 3
// give 27 levels. While the level after the highest one reached is within count, it is returned;
// after that, levels are drawn at random without repeats until the list is empty and refilled.
int GameManager::GetNextNormalLevel() {
    const int count = engine::World::Current().scenes().sceneCountInBuildSettings() - levelStartIndex;
    const int candidate =
        engine::SaturatingAdd(playerDataManager ? playerDataManager->GetMaxLevelReached() : 1, 1);
    if (candidate <= count) return candidate;
    // Keeps the refill below from producing an empty list, which would leave nothing to draw; the
    // lowered value stays for later calls.
    if (loopLevelMin > count) {
        loopLevelMin = count;
        if (count <= 0) return -1;
    }
    if (!loopLevels) loopLevels.emplace();
    if (loopLevels->empty())
        for (int level = loopLevelMin; level <= count; ++level)
            loopLevels->push_back(level);
    const int position = engine::Random::Range(0, static_cast<int>(loopLevels->size()));
    const int number = (*loopLevels)[static_cast<size_t>(position)];
    loopLevels->erase(loopLevels->begin() + position);
    // The level after the drawn one is returned, wrapping to loopLevelMin. With loopLevelMin 5 and
    // count 27, drawing 9 gives 10 and drawing 27 gives 5, so results stay within 5 to 27.
    return number + 1 > count ? loopLevelMin : number + 1;
}

// The strings are the names data uses for these members, so renaming one breaks data written with
// the old name.
void GameManager::BindFields(engine::Fields<GameManager>& f) {
    f.Field("uiController", &GameManager::uiController)
        .Field("mainCamera", &GameManager::mainCamera)
        .Field("playerDataManager", &GameManager::playerDataManager)
        .Field("dataTextureSkin", &GameManager::dataTextureSkin)
        // Build indices and level numbers: far above any build list, far below the int limit.
        .Field("bonusStartIndex", &GameManager::bonusStartIndex)
        .Range(0, 10000)
        .Field("tutorialStartIndex", &GameManager::tutorialStartIndex)
        .Range(0, 10000)
        .Field("levelStartIndex", &GameManager::levelStartIndex)
        .Range(0, 10000)
        .Field("loopLevelMin", &GameManager::loopLevelMin)
        .Range(0, 10000)
        .Method("StartCurrentLevel", &GameManager::StartCurrentLevel)
        .Method("LoadLevel", &GameManager::LoadLevel)
        .Method("Revive", &GameManager::Revive)
        .Method("Pause", &GameManager::Pause)
        .Method("Resume", &GameManager::Resume)
        .Method("ShowInterAds", &GameManager::ShowInterAds)
        .Method("ShowInterAdsEndGame", &GameManager::ShowInterAdsEndGame);
}
