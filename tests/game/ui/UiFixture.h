// The game's own content for the screen tests: every type registered, the sounds and data assets loaded, the
// popup templates read from content/resources/Popup, and a record of the screens' shown-state and message
// events.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/GameSetup.h"
#include "game/audio/SoundManager.h"
#include "game/ui/UiEvents.h"
#include "support/GameFixture.h"

namespace game::testing {

class UiTest : public GameTest {
protected:
    UiTest() : GameTest(RUNNER_SOURCE_DIR "/content") {
        RegisterGameTypes();
        LoadGameSounds(RUNNER_SOURCE_DIR "/content");
        LoadGameData(RUNNER_SOURCE_DIR "/content");
        UiEvents::screenShown.Add([this](const std::string& name, bool shown) {
            shownEvents.push_back({name, shown});
        });
        UiEvents::messageShown.Add([this](const std::string& text) { messages.push_back(text); });
    }

    // A new object with the component, under `parent` when given, inactive as screens start.
    template <class T>
    T* Make(const char* name, engine::GameObject* parent = nullptr, bool active = false) {
        engine::GameObject* object = world.CreateGameObject(name);
        if (parent) object->transform()->SetParent(parent->transform());
        object->SetActive(active);
        return object->AddComponent<T>();
    }

    // The click sound is heard: the sound manager's effect channel plays.
    static bool EffectPlaying() {
        SoundManager* sound = SoundManager::Instance();
        return sound && sound->fxSound && sound->fxSound->isPlaying();
    }
    // Lets the effect channel fall silent (every effect is shorter than five seconds).
    void LetEffectsEnd() { Frames(5 * 60); }

    std::vector<std::pair<std::string, bool>> shownEvents;
    std::vector<std::string> messages;
};

}  // namespace game::testing
