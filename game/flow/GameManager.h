// The one component of the persistent main scene that runs the game: it builds the game-state machine,
// reads the level progress record, chooses and loads the level scene, drives the machine from the frame
// callbacks while a level is loaded, advances the level after a win, pauses and resumes, and watches the
// internet connection. It answers what the screens (GameControl) and the level scene (LevelHost) ask, and
// hands out the wallet and the data store (PlayerData), so that only the flow includes this header.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/data/FieldsFwd.h"
#include "engine/object/Ref.h"
#include "engine/scene/Component.h"
#include "engine/sequence/Coroutine.h"
#include "game/core/LevelResult.h"
#include "game/data/DataLevel.h"
#include "game/data/PlayerDataManager.h"
#include "game/data/Profile.h"
#include "game/flow/GameFSM.h"
#include "game/runner/CameraController.h"
#include "game/runner/LevelHost.h"
#include "game/runner/LevelManager.h"
#include "game/ui/GameControl.h"
#include "game/ui/UiController.h"

struct DataTextureSkin;

class GameManager : public engine::Component, public GameControl, public LevelHost {
public:
    // The running manager; nullptr before one is created or once it is gone.
    static GameManager* Instance() { return instance.get(); }

    // ---- scene data ----
    engine::Ref<UiController> uiController;
    engine::Ref<CameraController> mainCamera;
    engine::Ref<PlayerDataManager> playerDataManager;
    // The skins' looks, which every dressed character reads (SkinLooks).
    std::shared_ptr<const DataTextureSkin> dataTextureSkin;
    // Build index of bonus level 1, tutorial level 1 and normal level 1; normal levels fill the build
    // list from levelStartIndex to its end.
    int bonusStartIndex = 1;
    int tutorialStartIndex = 3;
    int levelStartIndex = 4;
    // The lowest level replayed once every normal level has been reached.
    int loopLevelMin = 5;

    // ---- state ----
    // The level manager of the loaded level scene; empty while a level loads.
    engine::Ref<LevelManager> currentLevelManager;
    // From the request to load a level scene until its level manager reports.
    bool isLevelLoading = false;
    std::shared_ptr<DataLevel> dataLevel;
    std::unique_ptr<GameFSM> gameStateController;
    std::unique_ptr<Profile> profile;
    // Level numbers not yet replayed in this replay cycle; made on first need, in memory only.
    std::optional<std::vector<int>> loopLevels;
    // Whether the next interstitial request may show an advertisement.
    bool isShowInter = true;
    // Real seconds since the last internet check, and between checks (5 online, 1 offline).
    float timeCheckInternet = 0;
    float timeToCheckInternet = kCheckOnlineSeconds;
    bool isNointernet = false;

    static constexpr float kCheckOnlineSeconds = 5;
    static constexpr float kCheckOfflineSeconds = 1;
    // Game seconds from a level's end to the end-of-level state.
    static constexpr float kEndgameDelay = 0.5f;
    // The message box's text when a level scene cannot be loaded.
    static constexpr const char* kLevelLoadFailedText = "This level could not be loaded!";

    // Creation: the machine, the wallet and the level record, and the hand-outs above; the engine's log
    // output goes off.
    void Awake() override;
    // First activation: advertising, the first level load, the screens and the camera.
    void Start() override;
    // The machine's passes while a level is registered; the internet check every frame.
    void Update() override;
    void LateUpdate() override;
    void FixedUpdate() override;

    // The play buttons of the lobby.
    void StartCurrentLevel() override;
    // Unloads the old level scene and loads the current level's. The level scene is the active scene
    // from its load on, so that it owns everything made while it runs. A level that cannot be loaded is
    // told to the player, and another one (the last that loaded, else the first) brings the lobby back;
    // the level record stays as it was.
    void LoadLevel() override;
    // The new level scene's level manager has come up: register it, open the lobby and show its play
    // button.
    void OnLevelFinishedLoading(LevelManager* levelManager) override;
    // Ends the level kEndgameDelay seconds of game time later.
    void DelayedEndgame(LevelResult result) override;
    // Changes to the end-game state; advances the level record on a win (after the win screen opened).
    void EndCurrentLevel(LevelResult result);
    // The lose screen after a watched revive video.
    void Revive() override;
    // Back into play (the level manager's revive).
    void GetIngame() override;
    // Freeze and unfreeze play (the settings popup).
    void Pause() override;
    void Resume() override;
    // Gated interstitial: shows one unless the gate was closed (after a rewarded video), which it re-arms.
    void ShowInterAds(const std::string& placement) override;
    void SkipNextInterstitial() override { isShowInter = false; }
    void ShowInterAdsEndGame(const std::string& placement);
    // Moves a normal-level record to the next level and stores it; std::out_of_range for another kind.
    void IncreaseLevel(const std::shared_ptr<DataLevel>& record);

    UiController* Screens() const override { return uiController.get(); }
    bool HasLevel() const override { return static_cast<bool>(currentLevelManager); }
    // The registered level manager; nullptr (logged) when no level is loaded.
    LevelManager* CurrentLevelManager() const override;
    int CurrentLevel() const { return dataLevel->GetLevel(); }
    // The build index of the record's level scene; std::out_of_range for a type outside LevelType.
    int GetCurrentLevelBuildIndex(DataLevel& record) const;
    // The next normal level: in order the first time through, then drawn from the replay cycle.
    int GetNextNormalLevel();

    static void BindFields(engine::Fields<GameManager>& f);

private:
    friend void ResetGameStatics();

    engine::Coroutine EndgameAfterDelay(LevelResult result);
    void CheckInternet();
    // A level scene's build index in place of one outside the build list.
    int FallbackBuildIndex() const;
    // Asks for the level scene at that build index.
    void LoadLevelScene(int buildIndex);
    void OnLevelSceneLoaded(int buildIndex);
    void OnLevelSceneFailed(int buildIndex);
    // The last level scene that loaded, else the first normal level, else the next level scene after
    // it; never one that failed since the last LoadLevel. -1 when every one failed.
    int LevelToTryAfterFailure() const;

    int lastLoadedLevel_ = -1;
    std::vector<int> failedLevels_;

    static inline engine::Ref<GameManager> instance;
};
