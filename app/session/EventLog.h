// The event log of a run (headless or in the window): one JSON object a line, each with the frame it
// happened in ("frame"), the game time then in seconds ("t", to the microsecond) and its "type", then the
// fields of that type:
//   {"type":"scene","op":"loaded"|"unloaded","index":I}
//   {"type":"state","state":"LOBBY"|"IN_GAME"|"END_GAME"|"REVIVE"}
//   {"type":"screen","name":"UiWin","shown":true|false}
//   {"type":"toast","text":"No Video!"}
//   {"type":"analytics","name":"tap_to_play","params":{}}
//   {"type":"ad","format":"interstitial"|"rewarded"|"rewarded_interstitial"|"banner",
//    "op":"loaded"|"failed"|"show"|"reward"|"hidden","placement":"..."}
//   {"type":"runner","event":"death","reason":"...","by":"Hammer3"},
//   {"type":"runner","event":"finish"|"revive"}
//   {"type":"hash","value":"8c0f3a1e5b7d2c94"} at each level's end (StateHash.h)
//   {"type":"prefs","key":"GOLD","value":100}
//   {"type":"link","url":"market://details?id=...","opened":true|false}
//   {"type":"notification","op":"schedule"|"replace"|"cancel","channel":"channel_lucky",
//    "fire":"MM/dd/yyyy HH:mm:ss"}, and with "op":"delivered" also its "title" and "text"
// Texts that are not valid UTF-8 are written with U+FFFD in place of the bad bytes.
#pragma once

#include <cstdint>
#include <nlohmann/json.hpp>
#include <ostream>
#include <string_view>

#include "engine/prefs/PrefsStore.h"
#include "engine/time/Time.h"

namespace session {

class EventLog {
public:
    // Writes to `out`, stamping each line with the frame and game time of `clock` at that moment.
    EventLog(std::ostream& out, const engine::TimeState& clock) : out_(out), clock_(clock) {}

    void Scene(bool loaded, int buildIndex);
    void State(std::string_view state);
    // "finish" or "revive"; a death has its own call, with its cause word.
    void Runner(std::string_view event);
    // `by`: the level's object that hit the runner ("Wall1"); empty when none did.
    void RunnerDeath(std::string_view reason, std::string_view by);
    void Prefs(std::string_view key, const engine::PrefsValue& value);
    void Screen(std::string_view name, bool shown);
    void Toast(std::string_view text);
    // `params` is a JSON object.
    void Analytics(std::string_view name, const nlohmann::json& params);
    void Ad(std::string_view format, std::string_view op, std::string_view placement);

    // Any other kind: `fields` (a JSON object) after the stamp and the type.
    void Write(std::string_view type, const nlohmann::ordered_json& fields);

    // The frame of the first line that could not be written (a full disk, /dev/full), or -1: the run
    // stops there rather than lose its log silently.
    int64_t failedFrame() const { return failedFrame_; }

private:
    std::ostream& out_;
    const engine::TimeState& clock_;
    int64_t failedFrame_ = -1;
};

}  // namespace session
