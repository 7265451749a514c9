// The key of a search state: the frame and the runner's state in it (lane, position, vertical speed,
// forward speed, jump and slide with the time left of each, its body's shape, stars). The hazards run on
// the game's time and the runner's distance, so two branches whose runners agree at a frame face the same
// track ahead, but for what they picked up.
#pragma once

#include <cstdint>
#include <span>

class Playermove;

namespace solver {

// How long a jump's and a slide's timers run after they began, in frames: past these they left no trace.
inline constexpr int kJumpFrames = 46;
inline constexpr int kSlideFrames = 31;

// `jumpAges` and `slideAges`: the frames since each jump and slide that began within those spans.
std::uint64_t RunnerKey(int frame, const Playermove& runner, std::span<const int> jumpAges,
                        std::span<const int> slideAges);

}  // namespace solver
