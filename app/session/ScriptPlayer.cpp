/*
 * Feeds a parsed script into the world frame by frame. BeforeFrame takes the commands that are due
 * and turns them into input events, clock moves or clicks queued in ScriptClicks, which run later
 * in the frame's input step and look up their button only then. While a full-screen ad shows, due
 * commands go to ToAd instead. A command that cannot act adds a line to problems_ and the run goes
 * on. Both paths share next_, which only moves forward, so a command is taken once.
 */
#include "app/session/ScriptPlayer.h"

#include <functional>

#include "app/session/Recorder.h"
#include "engine/core/Clock.h"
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
        // The queue is emptied before the clicks run, so a click queued by one of them would wait
        // for the next SampleInput and not change the vector being walked.
        auto due = std::move(due_);
        due_.clear();
        for (auto& click : due)
            click();
    }
    // The queued calls hold the player and a reference into its script_.commands: both must stay
    // in place until SampleInput has run them.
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

}  // namespace

engine::KeyCode ArrowKey(Direction direction) {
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

ScriptPlayer::ScriptPlayer(engine::World& world, Script script) : world_(world), script_(std::move(script)) {
    // The UI system is asked for first because the order of creation sets the order within the
    // input step.
    world_.Get<engine::UiSystem>();
    world_.Get<ScriptClicks>();
    // Commands are sorted by frame, so the first quit found is the earliest and later ones have no
    // effect.
    for (const ScriptCommand& c : script_.commands)
        if (c.kind == ScriptCommand::Kind::Quit) {
            quitFrame_ = c.frame;
            break;
        }
}

// Call it before the frame's input step with numbers that rise by one: a swipe's move is sent only
// when the number is exactly one past its start, so a skipped number would lose it.
void ScriptPlayer::BeforeFrame(int frame) {
    engine::InputSystem& input = world_.Get<engine::InputSystem>();
    Recorder& recorder = world_.Get<Recorder>();
    const engine::Vector2 middle(static_cast<float>(input.screenWidth()) / 2,
                                 static_cast<float>(input.screenHeight()) / 2);
    // Asked once for the whole call: commands that follow an Ad.close in the same frame still go
    // to ToAd.
    if (world_.Get<sdk::AdService>().Showing()) {
        // The ad took the screen: the game's finger is taken away, as the system does.
        if (!swipes_.empty()) input.FingerCancel(0);
        // The pending move and lift are dropped too, so a swipe cut off by an ad does not resume
        // after it.
        swipes_.clear();
        for (; next_ < script_.commands.size() && script_.commands[next_].frame <= frame; ++next_) {
            recorder.Command(script_.commands[next_]);
            ToAd(script_.commands[next_]);
        }
        return;
    }
    // Swipes under way: the move one frame after the finger went down, the lift one frame after that.
    std::erase_if(swipes_, [&](const Swipe& s) {
        // A swipe begun in frame 10 moves in 11 and stays listed, then lifts in 12 and is erased.
        if (frame == s.frame + 1) input.FingerMove(0, middle + Offset(s.direction));
        if (frame < s.frame + 2) return false;
        input.FingerUp(0, middle + Offset(s.direction));
        return true;
    });
    for (; next_ < script_.commands.size() && script_.commands[next_].frame <= frame; ++next_) {
        const ScriptCommand& c = script_.commands[next_];
        recorder.Command(c);
        switch (c.kind) {
            case ScriptCommand::Kind::Key:
                input.KeyDown(ArrowKey(c.direction));
                input.KeyUp(ArrowKey(c.direction));
                break;
            case ScriptCommand::Kind::Swipe:
                input.FingerDown(0, middle);
                // Holds the frame being played, not c.frame, so a swipe taken late still gets its
                // move and lift in the two frames that follow.
                swipes_.push_back({frame, c.direction});
                break;
            case ScriptCommand::Kind::Click:
                if (c.target == kAdCloseTarget)
                    Problem(c, "no full-screen ad is on the screen");
                else
                    world_.Get<ScriptClicks>().due_.push_back([this, &c] { Click(c); });
                break;
            case ScriptCommand::Kind::Back:
                input.KeyDown(engine::KeyCode::Escape);
                input.KeyUp(engine::KeyCode::Escape);
                break;
            case ScriptCommand::Kind::Clock:
                engine::Clock::Advance(c.seconds);
                break;
            case ScriptCommand::Kind::Finger:
                Finger(input, c);
                break;
            // Only recorded here; the constructor has already taken quitFrame_ from it.
            case ScriptCommand::Kind::Quit:
                break;
        }
    }
}

// Refused commands are reported and dropped, not kept until the ad closes.
void ScriptPlayer::ToAd(const ScriptCommand& command) {
    if (command.kind == ScriptCommand::Kind::Quit) return;
    // The clock is not input: it goes on behind an ad.
    if (command.kind == ScriptCommand::Kind::Clock) return engine::Clock::Advance(command.seconds);
    // As the system takes the finger from the game when an ad comes up.
    if (command.kind == ScriptCommand::Kind::Finger && command.finger == FingerOp::Cancel)
        return Finger(world_.Get<engine::InputSystem>(), command);
    if (command.kind != ScriptCommand::Kind::Click || command.target != kAdCloseTarget)
        return Problem(command, "a full-screen ad is on the screen and takes the input (" +
                                    std::string(kAdCloseTarget) + " closes it once its close button shows)");
    // A press that comes too early is not tried again; the script needs another click later.
    if (!world_.Get<sdk::AdService>().PressCloseButton())
        Problem(command, "the ad's close button does not show yet");
}

void ScriptPlayer::Finger(engine::InputSystem& input, const ScriptCommand& command) {
    const engine::Vector2 at(command.x, command.y);
    switch (command.finger) {
        case FingerOp::Down:
            return input.FingerDown(0, at);
        case FingerOp::Move:
            return input.FingerMove(0, at);
        case FingerOp::Up:
            return input.FingerUp(0, at);
        case FingerOp::Cancel:
            return input.FingerCancel(0);
    }
}

void ScriptPlayer::Problem(const ScriptCommand& command, const std::string& why) {
    problems_.push_back("script line " + std::to_string(command.line) + " (frame " +
                        std::to_string(command.frame) + "): " + command.text + ": " + why);
}

void ScriptPlayer::Click(const ScriptCommand& command) {
    engine::UiSystem& ui = world_.Get<engine::UiSystem>();
    std::string why;
    // An empty why means the click worked, so Find must fill it whenever it returns null.
    if (!command.field) {
        if (!ui.ClickByPath(command.target))
            why = "no Button at that path, or it is inactive, disabled or not interactable";
    } else if (engine::Button* button = Find(*command.field, why)) {
        if (!ui.Click(*button)) why = "the button is inactive, disabled or not interactable";
    }
    if (!why.empty()) Problem(command, why);
}

engine::Button* ScriptPlayer::Find(const FieldTarget& target, std::string& why) const {
    const engine::ComponentType* type = engine::ComponentType::Find(target.type);
    if (!type) {
        why = "no component type '" + target.type + "'";
        return nullptr;
    }
    const std::string name = target.type + "." + target.field;
    const engine::FieldTable::Entry* field = engine::FieldsOf(*type).Find(target.field);
    if (!field) {
        why = target.type + " has no field '" + target.field + "'";
        return nullptr;
    }
    if (!field->component && !field->components) {
        why = name + " does not hold a component";
        return nullptr;
    }
    // Even [0] is refused on a single field, while a list without [N] means its entry 0.
    if (target.entry && !field->components) {
        why = name + " holds one component, not a list";
        return nullptr;
    }
    size_t found = 0;
    for (const auto& object : world_.objects()) {
        // Objects about to be destroyed do not count towards #K; inactive ones do, and the click
        // itself refuses them.
        if (object->IsDestroyRequested()) continue;
        for (const auto& component : object->components()) {
            // found rises only on a match. For #1 the first match gives 0 < 1 and is passed over,
            // the second gives 1 < 1 and is used.
            if (!type->Matches(*component) || found++ < target.index) continue;
            void* holder = type->FieldTargetOf(*component);
            engine::Component* held = nullptr;
            std::string what = name;
            if (field->components) {
                const std::vector<engine::Component*> list = field->components(holder);
                const size_t entry = target.entry.value_or(0);
                // An empty list ends here even without [N], as "has 0 entries, none [0]".
                if (entry >= list.size()) {
                    why = name + " has " + std::to_string(list.size()) + " entries, none [" +
                          std::to_string(entry) + "]";
                    return nullptr;
                }
                held = list[entry];
                what += "[" + std::to_string(entry) + "]";
            } else {
                held = field->component(holder);
            }
            // The cast of a null pointer is null, so held tells an empty field from another kind
            // of component. The search ends at this component either way.
            auto* button = dynamic_cast<engine::Button*>(held);
            if (!button) why = held ? what + " holds no Button" : what + " is empty";
            return button;
        }
    }
    // Here found is the total of matches: Shop#2 with two in the scenes reports 2, as K counts
    // from 0.
    why = found == 0 ? "no " + target.type + " in the loaded scenes"
                     : "no " + target.type + "#" + std::to_string(target.index) +
                           ": the loaded scenes have " + std::to_string(found) + " " + target.type;
    return nullptr;
}

}  // namespace session
