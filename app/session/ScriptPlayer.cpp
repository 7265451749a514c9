#include "app/session/ScriptPlayer.h"

#include <functional>

#include "engine/data/FieldTable.h"
#include "engine/input/InputSystem.h"
#include "engine/scene/World.h"
#include "engine/scene/WorldSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiSystem.h"
#include "sdk/ads/AdService.h"

namespace session {
namespace {

// Runs the clicks queued for this frame at the input step. Made after the UI system, so it comes after
// the pointer pass in that step.
class ScriptClicks final : public engine::WorldSystem {
public:
    explicit ScriptClicks(engine::World&) {}
    void SampleInput() override {
        auto due = std::move(due_);
        due_.clear();
        for (auto& click : due)
            click();
    }
    std::vector<std::function<void()>> due_;
};

constexpr float kSwipeLength = 40;

engine::Vector2 Offset(Direction direction) {
    switch (direction) {
        case Direction::Left:
            return {-kSwipeLength, 0};
        case Direction::Right:
            return {kSwipeLength, 0};
        case Direction::Up:
            return {0, kSwipeLength};  // screen y grows upwards
        case Direction::Down:
            return {0, -kSwipeLength};
    }
    return {};
}

engine::KeyCode Arrow(Direction direction) {
    switch (direction) {
        case Direction::Left:
            return engine::KeyCode::LeftArrow;
        case Direction::Right:
            return engine::KeyCode::RightArrow;
        case Direction::Up:
            return engine::KeyCode::UpArrow;
        case Direction::Down:
            return engine::KeyCode::DownArrow;
    }
    return engine::KeyCode::LeftArrow;
}

}  // namespace

ScriptPlayer::ScriptPlayer(engine::World& world, Script script) : world_(world), script_(std::move(script)) {
    world_.Get<engine::UiSystem>();
    world_.Get<ScriptClicks>();
    for (const ScriptCommand& c : script_.commands)
        if (c.kind == ScriptCommand::Kind::Quit) {
            quitFrame_ = c.frame;
            break;
        }
}

void ScriptPlayer::BeforeFrame(int frame) {
    engine::InputSystem& input = world_.Get<engine::InputSystem>();
    const engine::Vector2 middle(static_cast<float>(input.screenWidth()) / 2,
                                 static_cast<float>(input.screenHeight()) / 2);
    if (world_.Get<sdk::AdService>().Showing()) {
        // The ad took the screen: the game's finger is taken away, as the system does.
        if (!swipes_.empty()) input.FingerCancel(0);
        swipes_.clear();
        for (; next_ < script_.commands.size() && script_.commands[next_].frame <= frame; ++next_)
            ToAd(script_.commands[next_]);
        return;
    }
    // Swipes under way: the move one frame after the finger went down, the lift one frame after that.
    std::erase_if(swipes_, [&](const Swipe& s) {
        if (frame == s.frame + 1) input.FingerMove(0, middle + Offset(s.direction));
        if (frame < s.frame + 2) return false;
        input.FingerUp(0, middle + Offset(s.direction));
        return true;
    });
    for (; next_ < script_.commands.size() && script_.commands[next_].frame <= frame; ++next_) {
        const ScriptCommand& c = script_.commands[next_];
        switch (c.kind) {
            case ScriptCommand::Kind::Key:
                input.KeyDown(Arrow(c.direction));
                input.KeyUp(Arrow(c.direction));
                break;
            case ScriptCommand::Kind::Swipe:
                input.FingerDown(0, middle);
                swipes_.push_back({frame, c.direction});
                break;
            case ScriptCommand::Kind::Click:
                if (c.target == kAdCloseTarget)
                    Problem(c, "no full-screen ad is on the screen");
                else
                    world_.Get<ScriptClicks>().due_.push_back([this, &c] { Click(c); });
                break;
            case ScriptCommand::Kind::Quit:
                break;
        }
    }
}

void ScriptPlayer::ToAd(const ScriptCommand& command) {
    if (command.kind == ScriptCommand::Kind::Quit) return;
    if (command.kind != ScriptCommand::Kind::Click || command.target != kAdCloseTarget)
        return Problem(command, "a full-screen ad is on the screen and takes the input (" +
                                    std::string(kAdCloseTarget) + " closes it once its close button shows)");
    if (!world_.Get<sdk::AdService>().PressCloseButton())
        Problem(command, "the ad's close button does not show yet");
}

void ScriptPlayer::Problem(const ScriptCommand& command, const std::string& why) {
    problems_.push_back("script line " + std::to_string(command.line) + " (frame " +
                        std::to_string(command.frame) + "): " + command.text + ": " + why);
}

void ScriptPlayer::Click(const ScriptCommand& command) {
    const std::string& target = command.target;
    const size_t dot = target.find('.');
    const bool typeField = target.find('/') == std::string::npos && dot != std::string::npos && dot > 0 &&
                           dot + 1 < target.size() && target.find('.', dot + 1) == std::string::npos;
    engine::UiSystem& ui = world_.Get<engine::UiSystem>();
    std::string why;
    if (!typeField) {
        if (!ui.ClickByPath(target))
            why = "no Button at that path, or it is inactive, disabled or not interactable";
    } else if (engine::Button* button = Find(target.substr(0, dot), target.substr(dot + 1), why)) {
        if (!ui.Click(*button)) why = "the button is inactive, disabled or not interactable";
    }
    if (!why.empty()) Problem(command, why);
}

engine::Button* ScriptPlayer::Find(const std::string& typeName, const std::string& fieldName,
                                   std::string& why) const {
    const engine::ComponentType* type = engine::ComponentType::Find(typeName);
    if (!type) {
        why = "no component type '" + typeName + "'";
        return nullptr;
    }
    const engine::FieldTable::Entry* field = engine::FieldsOf(*type).Find(fieldName);
    if (!field || !field->component) {
        why = field ? typeName + "." + fieldName + " does not hold a component"
                    : typeName + " has no field '" + fieldName + "'";
        return nullptr;
    }
    for (const auto& object : world_.objects()) {
        if (object->IsDestroyRequested()) continue;
        for (const auto& component : object->components()) {
            if (!type->Matches(*component)) continue;
            engine::Component* held = field->component(type->FieldTargetOf(*component));
            auto* button = dynamic_cast<engine::Button*>(held);
            if (!button)
                why = held ? typeName + "." + fieldName + " holds no Button"
                           : typeName + "." + fieldName + " is empty";
            return button;
        }
    }
    why = "no " + typeName + " in the loaded scenes";
    return nullptr;
}

}  // namespace session
