// Sound recipes: how the game's clips are described so that it ships no sound files. A level designer
// edits them in JSON (content/audio/*.json); AudioLibrary reads them and SoundSynth turns each into a clip
// at load time. The form of a file:
//
//   {"sounds": [
//     {"name": "Coin",                       required, unique in the file; the clip's asset name
//      "peak": 0.9,                          level the clip is normalised to, (0, 1]; default 0.9 for
//                                            effects and 0.5 for music, so music sits under the effects
//      "length": 0.3,                        effects only: seconds, at most 120; default: until the last
//                                            part ends (a music loop lasts its steps)
//      "lowpass": 6000,                      optional low-pass over the whole clip, Hz (0: none)
//      "parts": [PART, ...]},                an effect: up to 64 parts, layered (summed) ...
//     {"name": "Lobby", "music": SEQUENCE}   ... or a music loop (one of "parts" and "music")
//   ]}
//
//   PART, a tone or noise:                   PART, a drum voice:
//   {"wave": "square",                       {"drum": "kick",       kick (sine whose pitch drops),
//    "frequency": "E5",                       "start": 0.25,        snare (noise and tone) or hat
//    "to": "B5",                              "volume": 0.8}        (short bright noise)
//    "start": 0, "length": 0.2,
//    "volume": 0.7,
//    "envelope": {"attack": 0.005, "decay": 0.05, "sustain": 0.6, "release": 0.08},
//    "lowpass": 4000, "highpass": 0}
//
//   "wave" is sine, square, triangle, saw, noise (white) or brown (brown noise, softer and darker).
//   "frequency" is in Hz or a note name ("A4" is 440 Hz, "C#5", "Bb3"); noise ignores it. "to" sweeps the
//   pitch (exponentially) to that value over the part. "start" and "length" are seconds (the length
//   includes the release). "volume" is the part's share of the mix, 0 to 1 (default 1). The envelope
//   (ADSR) rises over "attack", falls to "sustain" (0 to 1) over "decay", holds, and fades out over the
//   last "release" seconds; attacks shorter than 2 ms and releases shorter than 5 ms are lengthened to
//   that, so no part starts or ends with a click. Filters are gentle: the low-pass falls 12 dB per octave
//   above its frequency, the high-pass 6 dB per octave below; 0 or absence means none.
//
//   SEQUENCE, a step sequencer:
//   {"tempo": 120,                           beats per minute, 20 to 400
//    "stepsPerBeat": 4,                      1 to 16 (default 4: sixteenth notes)
//    "steps": 64,                            the loop in steps, up to 4096 and 120 s; default: the
//                                            longest pattern
//    "tracks": [                             at most 16
//      {"wave": "saw", "volume": 0.5, "envelope": {...}, "lowpass": 900, "highpass": 0,
//       "pattern": "C2 - . C2 | G1 - A#1 ."},             a pitched track: its instrument and notes
//      {"drum": "kick", "volume": 0.8, "pattern": "x . . . x . . ."}]}      a drum track
//
//   A pattern is one text or a list of texts and MIDI numbers, read as steps separated by spaces: a note
//   name or MIDI number (0 to 127; 60 is C4) starts a note, "-" holds the previous note one more step,
//   "." is a rest, "x" is a hit on a drum track, and "|" is ignored (for marking bars). A pattern shorter
//   than the loop repeats. A note sounds for its held steps, then its release; tails that run past the end
//   of the loop wrap to its start, so the loop joins without a seam.
//
// Any unknown field, a value of the wrong type or out of range makes the whole recipe bad: the loader
// logs it, naming the file and the recipe, and skips it.
#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace engine {

enum class Wave { Sine, Square, Triangle, Saw, Noise, BrownNoise };
enum class Drum { Kick, Snare, Hat };

struct Envelope {
    static constexpr float kMinimumAttack = 0.002f;
    static constexpr float kMinimumRelease = 0.005f;
    float attack = 0.005f;  // s
    float decay = 0.05f;    // s
    float sustain = 0.8f;   // level, 0 to 1
    float release = 0.05f;  // s
};

// An oscillator with its envelope, level and filters.
struct Instrument {
    Wave wave = Wave::Sine;
    Envelope envelope;
    float volume = 1;
    float lowpass = 0;   // Hz, 0: none
    float highpass = 0;  // Hz, 0: none
};

// One layer of an effect, or one note of a music track once the sequencer has placed it.
struct SoundPart {
    Instrument instrument;
    float frequency = 440;  // Hz at the start
    float sweepTo = 0;      // Hz at the end; 0: a steady pitch
    float start = 0;        // s into the clip
    float length = 0.2f;    // s, release included
};

struct MusicTrack {
    static constexpr int kRest = -1;
    static constexpr int kHold = -2;
    static constexpr int kHit = 128;
    Instrument instrument;
    std::optional<Drum> drum;  // set for drum tracks, whose instrument is the drum's own
    std::vector<int> pattern;  // per step: a MIDI note (kHit on drum tracks), kRest or kHold
};

struct MusicSequence {
    static constexpr int kMaxSteps = 4096;
    static constexpr size_t kMaxTracks = 16;
    float tempo = 120;  // beats per minute
    int stepsPerBeat = 4;
    int steps = 0;  // the loop, in steps
    std::vector<MusicTrack> tracks;

    float stepLength() const { return 60.0f / (tempo * static_cast<float>(stepsPerBeat)); }
    float loopLength() const { return static_cast<float>(steps) * stepLength(); }
};

struct SoundRecipe {
    static constexpr float kEffectPeak = 0.9f;
    static constexpr float kMusicPeak = 0.5f;
    static constexpr float kMaximumLength = 120;
    // Each part is rendered over its whole length: the cap bounds the work of one recipe.
    static constexpr size_t kMaxParts = 64;

    std::string name;
    float peak = kEffectPeak;
    float length = 0;  // s; 0: until the last part ends (effects) or the loop length (music)
    float lowpass = 0;
    std::vector<SoundPart> parts;
    std::optional<MusicSequence> music;
};

// A recipe that cannot be made; the message says what and where inside the recipe.
struct RecipeError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Reads one recipe object of a recipe file; throws RecipeError on anything wrong with it.
SoundRecipe ParseSoundRecipe(const nlohmann::json& recipe);
// The MIDI number of a note name ("C4" is 60, "A#3" 58, "Bb3" 58), or -1 when it is not one.
int NoteNumber(std::string_view name);
// 440 Hz at MIDI 69, twelve equal steps per octave.
float NoteFrequency(int midi);
// A drum voice as the parts it is made of, starting at `start` seconds.
std::vector<SoundPart> DrumParts(Drum drum, float start, float volume);

}  // namespace engine
