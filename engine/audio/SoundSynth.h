// Turns sound recipes (SoundRecipe.h) into clips: band-limited oscillators and noise shaped by envelopes
// and filters, layered, or placed by the step sequencer, then normalised to the recipe's peak. A recipe
// always gives the same clip (noise comes from a stream of its own, not from the game's Random).
#pragma once

#include <cstdint>

#include "engine/audio/AudioClip.h"
#include "engine/audio/SoundRecipe.h"

namespace engine {

class SoundSynth {
public:
    static constexpr int kSampleRate = AudioClip::kDefaultSampleRate;

    // A mono clip named after the recipe. Effects fade in over 2 ms and out over 5 ms at their very ends
    // (a cut "length" cannot click); music loops wrap their tails to the start instead.
    static AudioClip Render(const SoundRecipe& recipe);
    // The same clip deferred: its length at once, its samples rendered on first use.
    static AudioClip Deferred(SoundRecipe recipe);
    // The length of the recipe's clip in frames, without rendering it.
    static int Frames(const SoundRecipe& recipe);
    // Recipes rendered by this process so far (what a run synthesised is the difference).
    static int64_t renderCount();
};

}  // namespace engine
