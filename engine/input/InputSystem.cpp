/*
 * Buffers finger and key events as they arrive and turns them into per-frame state only when
 * SampleInput runs, so queries between two samples give the same answers. The feeding methods just
 * append to two queues in arrival order. SampleFingers replays one queue onto touches_ and may
 * carry part of it over to the next frame, while SampleKeys always empties the other. Key codes
 * are checked on entry, finger events only at replay, since whether they fit depends on the events
 * before them.
 */
#include "engine/input/InputSystem.h"

#include <algorithm>
#include <string>

#include "engine/core/Log.h"
#include "engine/scene/World.h"

namespace engine {

InputSystem::InputSystem(World&) {
    // Room for the presses and releases of every key in one frame, so that play never grows the list.
    keyEvents_.reserve(2 * kKeyCodeCount);
}

void InputSystem::FingerDown(int fingerId, Vector2 position) {
    fingerEvents_.push_back({FingerEvent::Kind::Down, fingerId, position});
}

void InputSystem::FingerMove(int fingerId, Vector2 position) {
    fingerEvents_.push_back({FingerEvent::Kind::Move, fingerId, position});
}

void InputSystem::FingerUp(int fingerId, Vector2 position) {
    fingerEvents_.push_back({FingerEvent::Kind::Up, fingerId, position});
}

void InputSystem::FingerCancel(int fingerId) {
    // The empty position is a filler; SampleFingers never reads it for a cancel.
    fingerEvents_.push_back({FingerEvent::Kind::Cancel, fingerId, {}});
}

void InputSystem::KeyDown(KeyCode key) {
    if (!Valid(key)) return;
    keyEvents_.push_back({key, true});
}

void InputSystem::KeyUp(KeyCode key) {
    if (!Valid(key)) return;
    keyEvents_.push_back({key, false});
}

bool InputSystem::Valid(KeyCode key) {
    const int index = static_cast<int>(key);
    // Rejecting bad codes here is what lets SampleKeys index its arrays without a bounds check.
    if (index > 0 && index < kKeyCodeCount) return true;  // None is no key
    Log::Error("Input: key code " + std::to_string(index) + " is not a key; ignored");
    return false;
}

void InputSystem::SetScreenSize(int width, int height) {
    if (width < 1 || height < 1) {
        Log::Error("Screen: " + std::to_string(width) + " x " + std::to_string(height) +
                   " is not a screen size; it stays " + std::to_string(screenWidth_) + " x " +
                   std::to_string(screenHeight_));
        return;
    }
    screenWidth_ = width;
    screenHeight_ = height;
}

bool InputSystem::GetKey(KeyCode key) const {
    const auto i = static_cast<size_t>(key);
    // A key tapped within one frame has held_ false again but down_ true, so both are consulted. A
    // negative code converts to a huge index and reads as not held.
    return i < held_.size() && (held_[i] || down_[i]);
}

bool InputSystem::GetKeyDown(KeyCode key) const {
    const auto i = static_cast<size_t>(key);
    return i < down_.size() && down_[i];
}

bool InputSystem::GetKeyUp(KeyCode key) const {
    const auto i = static_cast<size_t>(key);
    return i < up_.size() && up_[i];
}

void InputSystem::SampleInput() {
    SampleFingers();
    SampleKeys();
}

void InputSystem::SampleFingers() {
    // This must precede the replay: a lifted finger's entry has to be gone before a new press with
    // the same id, or that press would be refused as already down.
    std::erase_if(touches_, [](const Touch& t) {
        return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
    });
    // Where each finger was at the end of the previous frame, for its phase and delta.
    std::vector<Vector2> before;
    before.reserve(touches_.size());
    for (Touch& t : touches_) {
        before.push_back(t.position);
        t.phase = TouchPhase::Stationary;
    }

    std::vector<int> waiting;  // fingers that began or ended in this frame
    std::vector<FingerEvent> later;
    for (const FingerEvent& e : fingerEvents_) {
        // Once a finger is waiting, its remaining events are all deferred, which keeps them in
        // order. Down, Move, Up fed together give Began now; the next frame applies Move and Up,
        // and ends with the whole distance as its delta.
        if (std::find(waiting.begin(), waiting.end(), e.fingerId) != waiting.end()) {
            later.push_back(e);
            continue;
        }
        auto it = std::find_if(touches_.begin(), touches_.end(),
                               [&](const Touch& t) { return t.fingerId == e.fingerId; });
        const std::string finger = "Input: finger " + std::to_string(e.fingerId);
        if (e.kind == FingerEvent::Kind::Down) {
            if (it != touches_.end()) {
                Log::Error(finger + " went down while already down; ignored");
                continue;
            }
            touches_.push_back({e.fingerId, e.position, {}, TouchPhase::Began});
            waiting.push_back(e.fingerId);
            continue;
        }
        if (it == touches_.end()) {
            Log::Error(finger + " is not down; its " + (e.kind == FingerEvent::Kind::Move ? "move" : "lift") +
                       " is ignored");
            continue;
        }
        if (e.kind == FingerEvent::Kind::Move) {
            it->position = e.position;
        } else if (e.kind == FingerEvent::Kind::Up) {
            it->position = e.position;
            it->phase = TouchPhase::Ended;
            waiting.push_back(e.fingerId);
        } else {
            // The position stays at the last one known, including any move earlier in this frame.
            it->phase = TouchPhase::Canceled;
            waiting.push_back(e.fingerId);
        }
    }
    // Deferred events now head the queue, so they replay before whatever is fed next.
    fingerEvents_ = std::move(later);

    // The replay only appends to touches_, so the first before.size() entries still line up with
    // before. New fingers lie past that range and keep Began with a zero delta.
    for (size_t i = 0; i < before.size(); ++i) {
        Touch& t = touches_[i];
        t.deltaPosition = t.position - before[i];
        // Only the net movement counts: a finger that goes from x 10 to 15 and back to 10 stays
        // Stationary. Ended and Canceled keep their phase but still get a delta.
        if (t.phase == TouchPhase::Stationary && !(t.deltaPosition == Vector2::zero()))
            t.phase = TouchPhase::Moved;
    }
}

void InputSystem::SampleKeys() {
    // down_ and up_ last one frame, while held_ carries over.
    down_.fill(false);
    up_.fill(false);
    for (const KeyEvent& e : keyEvents_) {
        const auto i = static_cast<size_t>(e.key);
        // Edges come from changes of held_, so repeats add nothing. A held key released and
        // pressed again in one frame ends held, with both up_ and down_ set.
        if (e.down && !held_[i]) {
            held_[i] = true;
            down_[i] = true;
        } else if (!e.down && held_[i]) {
            held_[i] = false;
            up_[i] = true;
        }
    }
    keyEvents_.clear();
}

}  // namespace engine
