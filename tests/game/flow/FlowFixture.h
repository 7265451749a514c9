// A small game for the flow tests: a main scene with the game manager, the data store, the screens, the
// joystick, the sound manager and the ad manager, and a build list whose level scenes each hold a level
// manager and a runner.
#pragma once

#include <string>

#include "engine/EngineComponents.h"
#include "engine/assets/Assets.h"
#include "engine/core/Log.h"
#include "engine/data/ComponentRegistration.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Joystick.h"
#include "game/audio/SoundManager.h"
#include "game/data/DataTypes.h"
#include "game/flow/FlowTypes.h"
#include "game/flow/GameManager.h"
#include "game/runner/RunnerTypes.h"
#include "game/services/ServicesTypes.h"
#include "game/shop/ShopRegistration.h"
#include "game/ui/UiTypes.h"
#include "support/ContentFolder.h"
#include "support/GameFixture.h"

namespace game::testing {

inline constexpr const char* kMainScene = R"({"objects": [
  {"name": "GameManager", "components": [{"type": "GameManager", "fields": {
      "uiController": "UI", "mainCamera": "Camera", "playerDataManager": "Data"}}]},
  {"name": "Data", "components": [{"type": "PlayerDataManager", "fields": {"DataRewardEndGame": "Rewards"}}]},
  {"name": "Ads", "components": [{"type": "AdManager"}]},
  {"name": "Sound", "components": [{"type": "SoundManager"}]},
  {"name": "Camera", "components": [{"type": "CameraController"}]},
  {"name": "UI", "components": [{"type": "UiController", "fields": {
      "UiMainLobby": "UI/Lobby", "UiLose": "UI/Lose", "UiWin": "UI/Win", "PopupChestKey": "UI/ChestKey",
      "Loading": "UI/Loading", "popupNoInternet": "UI/NoInternet", "ObjJoyStick": "UI/Joystick"}}],
   "children": [
     {"name": "Lobby", "active": false, "components": [{"type": "UiMainLobby", "fields": {"btnHide": "UI/Lobby/Play"}}],
      "children": [{"name": "Play", "active": false, "components": [{"type": "Button"}]}]},
     {"name": "Lose", "active": false, "components": [{"type": "UiLose"}]},
     {"name": "Win", "active": false, "components": [{"type": "UiWin"}]},
     {"name": "ChestKey", "active": false, "components": [{"type": "PopupChestKey"}]},
     {"name": "Loading", "active": false},
     {"name": "NoInternet", "active": false},
     {"name": "Joystick", "components": [{"type": "Joystick", "fields": {"joystickName": "Movement"}}]}
   ]}
]})";

class FlowTest : public GameTest {
protected:
    FlowTest() : GameTest(content.path()) {
        RegisterFlowTypes();
        RegisterDataTypes();
        RegisterServicesTypes();
        RegisterUiTypes();
        engine::ComponentType::Register<Playermove>("Playermove");
        RegisterRunnerTypes();
        RegisterShopTypes();
        engine::ComponentType::Register<SoundManager>("SoundManager");
        engine::RegisterEngineComponents();
        engine::Assets::Add<DataRewardEndGame>("Rewards", std::make_shared<DataRewardEndGame>(rewards));
        content.Write("scenes/Main.json", kMainScene);
        content.Write("scenes/Empty.json", R"({"objects": []})");
        content.Write("scenes/Level.json", R"({"objects": [
            {"name": "Level", "components": [{"type": "LevelManager", "fields": {"Player": "Runner"}}]},
            {"name": "Runner", "components": [{"type": "Playermove"}]}]})");
    }

    // Main scene at 0, three scenes before the normal levels, the rest normal levels.
    void UseBuildList(int sceneCount) {
        std::vector<engine::BuildEntry> entries{{"Main", "scenes/Main.json"}};
        for (int i = 1; i < sceneCount; ++i)
            entries.push_back(
                {"Scene" + std::to_string(i), i < 4 ? "scenes/Empty.json" : "scenes/Level.json"});
        world.scenes().SetBuildList(std::move(entries));
    }

    // Loads the main scene; the game manager loads the level and the lobby opens two frames later. The
    // game manager switches the log off at creation; the tests switch it back on to read it.
    void StartGame(int sceneCount = 24) {
        UseBuildList(sceneCount);
        world.scenes().LoadScene(0);
        Frames(1, kStep);
        engine::Log::SetEnabled(true);
        Frames(1, kStep);
    }

    GameManager& gm() const { return *GameManager::Instance(); }
    UiController& ui() const { return *gm().uiController; }
    int State() const { return gm().gameStateController->GetCurrentState(); }
    int LoadedLevelIndex() { return world.scenes().GetSceneAt(1).buildIndex; }
    bool JoystickActive() const { return engine::Joysticks::Get("Movement")->isActive(); }
    // Frames until the state is reached, at most `limit`; the count, or -1.
    int FramesUntil(GameState state, int limit) {
        for (int i = 1; i <= limit; ++i) {
            Frames(1, kStep);
            if (State() == static_cast<int>(state)) return i;
        }
        return -1;
    }

    // A step that adds up exactly, so that "1.5 s later" is a whole number of frames.
    static constexpr double kStep = 0.125;
    static inline engine::testing::ContentFolder content;
    DataRewardEndGame rewards{{{TypeEquipment::HAT, 1, 2, 100}, {TypeEquipment::PET, 3, 4, 200}}};
};

}  // namespace game::testing
