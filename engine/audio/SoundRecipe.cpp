/*
 * Reads a sound recipe from JSON into plain structs and refuses anything it does not fully
 * understand by throwing RecipeError. ParseSoundRecipe takes one of two paths: a list of parts,
 * where a drum entry expands into ready-made parts through DrumParts, or a music loop whose tracks
 * hold step patterns. Every object passes through an ObjectReader, which checks its keys on
 * construction and its values as they are read. Within adds the place to an error as it travels
 * outwards. The note functions turn names into MIDI numbers and those into frequencies.
 */
#include "engine/audio/SoundRecipe.h"

#include <array>
#include <cmath>
#include <cstdio>
#include <initializer_list>
#include <sstream>
#include <string_view>
#include <utility>

#include "engine/json/JsonText.h"

namespace engine {
namespace {

using Json = nlohmann::json;

// Six significant digits without trailing zeros, so a float limit such as 0.01f reads as 0.01 in a
// message instead of 0.00999999977648.
std::string Print(double x) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", x);
    return text;
}

// One JSON object of a recipe, read strictly: unknown keys, wrong types and values out of range throw.
class ObjectReader {
public:
    // Checking all keys up front means a misspelt optional field is reported instead of quietly
    // giving way to its default.
    ObjectReader(const Json& value, std::initializer_list<std::string_view> allowed) : value_(value) {
        if (!value.is_object()) throw RecipeError("expected an object, not " + JsonExcerpt(value));
        for (auto it = value.begin(); it != value.end(); ++it) {
            bool known = false;
            for (std::string_view a : allowed)
                known = known || it.key() == a;
            if (!known) throw RecipeError("unknown field '" + it.key() + "'");
        }
    }

    bool Has(const char* key) const { return value_.contains(key); }
    const Json& Get(const char* key) const { return value_.at(key); }

    // The fallback is returned without a range check, so a caller can use a value that the recipe
    // itself may not contain, as ReadPart does with 0 for a missing 'to'.
    float Number(const char* key, float fallback, float min, float max) const {
        if (!Has(key)) return fallback;
        const Json& v = Get(key);
        if (!v.is_number())
            throw RecipeError("'" + std::string(key) + "' must be a number, not " + JsonExcerpt(v));
        const double x = v.get<double>();
        // Written as a negated test so that NaN, for which both comparisons are false, is refused
        // as well.
        if (!(x >= min && x <= max))
            throw RecipeError("'" + std::string(key) + "' must be from " + Print(min) + " to " + Print(max) +
                              ", not " + JsonExcerpt(v));
        return static_cast<float>(x);
    }

    int Integer(const char* key, int fallback, int min, int max) const {
        if (!Has(key)) return fallback;
        const Json& v = Get(key);
        // The range is tested on 64 bits before narrowing, so 4294967297 is refused instead of
        // arriving as 1. A number written as 5.0 is refused too, because JSON holds it as a float.
        if (!v.is_number_integer() || v.get<int64_t>() < min || v.get<int64_t>() > max)
            throw RecipeError("'" + std::string(key) + "' must be a whole number from " +
                              std::to_string(min) + " to " + std::to_string(max) + ", not " + JsonExcerpt(v));
        return v.get<int>();
    }

    // Has no fallback: the key must be present, or the JSON library throws its own exception
    // instead of a RecipeError. Callers check for the key first.
    std::string Text(const char* key) const {
        const Json& v = Get(key);
        if (!v.is_string())
            throw RecipeError("'" + std::string(key) + "' must be a text, not " + JsonExcerpt(v));
        return v.get<std::string>();
    }

    // A frequency in Hz or as a note name.
    float Frequency(const char* key, float fallback) const {
        if (!Has(key)) return fallback;
        const Json& v = Get(key);
        // Text is only ever taken as a note name, so "A4" gives 440 Hz while "440" in quotes is an
        // error.
        if (v.is_string()) {
            const int note = NoteNumber(v.get<std::string>());
            if (note < 0)
                throw RecipeError("'" + std::string(key) + "': " + JsonExcerpt(v) + " is not a note name");
            return NoteFrequency(note);
        }
        return Number(key, fallback, 1, 20000);
    }

private:
    // Borrowed, so the JSON value must outlive the reader.
    const Json& value_;
};

// The match is exact, including case; a failure lists the accepted names in the table's order.
template <class E, size_t N>
E Named(const std::array<std::pair<const char*, E>, N>& names, const std::string& text, const char* what) {
    for (const auto& [name, value] : names)
        if (text == name) return value;
    std::string known;
    for (const auto& n : names)
        known += std::string(known.empty() ? "" : ", ") + n.first;
    throw RecipeError("'" + text + "' is not a " + what + " (" + known + ")");
}

constexpr std::array kWaves{std::pair{"sine", Wave::Sine},         std::pair{"square", Wave::Square},
                            std::pair{"triangle", Wave::Triangle}, std::pair{"saw", Wave::Saw},
                            std::pair{"noise", Wave::Noise},       std::pair{"brown", Wave::BrownNoise}};
constexpr std::array kDrums{std::pair{"kick", Drum::Kick}, std::pair{"snare", Drum::Snare},
                            std::pair{"hat", Drum::Hat}};

// Errors inside a list element or a member say which one.
template <class F>
auto Within(const std::string& where, F read) {
    // Nested calls build a path from the outside in, for example "music: track 2: pattern: step 1:
    // '-' holds no note".
    try {
        return read();
    } catch (const RecipeError& e) {
        throw RecipeError(where + ": " + e.what());
    }
}

Envelope ReadEnvelope(const Json& value) {
    const ObjectReader r(value, {"attack", "decay", "sustain", "release"});
    Envelope e;
    // An attack or release of 0 is accepted but raised to the envelope's minimum; decay and
    // sustain are kept as given.
    e.attack = std::max(r.Number("attack", e.attack, 0, 60), Envelope::kMinimumAttack);
    e.decay = r.Number("decay", e.decay, 0, 60);
    e.sustain = r.Number("sustain", e.sustain, 0, 1);
    e.release = std::max(r.Number("release", e.release, 0, 60), Envelope::kMinimumRelease);
    return e;
}

// The instrument fields shared by parts and pitched tracks.
Instrument ReadInstrument(const ObjectReader& r) {
    Instrument in;
    in.wave = Named(kWaves, r.Text("wave"), "wave");
    in.volume = r.Number("volume", 1, 0, 1);
    in.lowpass = r.Number("lowpass", 0, 0, 20000);
    in.highpass = r.Number("highpass", 0, 0, 20000);
    if (r.Has("envelope")) in.envelope = Within("envelope", [&] { return ReadEnvelope(r.Get("envelope")); });
    return in;
}

// Returns a list because one entry can become several parts: a snare gives two. A value that is
// not an object falls through to the second reader, whose constructor reports it.
std::vector<SoundPart> ReadPart(const Json& value) {
    if (value.is_object() && value.contains("drum")) {
        const ObjectReader r(value, {"drum", "start", "volume"});
        return DrumParts(Named(kDrums, r.Text("drum"), "drum"),
                         r.Number("start", 0, 0, SoundRecipe::kMaximumLength), r.Number("volume", 1, 0, 1));
    }
    const ObjectReader r(
        value, {"wave", "frequency", "to", "start", "length", "volume", "envelope", "lowpass", "highpass"});
    if (!r.Has("wave")) throw RecipeError("a part needs a 'wave' or a 'drum'");
    if (!r.Has("length")) throw RecipeError("a part needs a 'length'");
    SoundPart p;
    p.instrument = ReadInstrument(r);
    p.frequency = r.Frequency("frequency", p.frequency);
    p.sweepTo = r.Frequency("to", 0);
    p.start = r.Number("start", 0, 0, SoundRecipe::kMaximumLength);
    p.length = r.Number("length", 0, 0.01f, SoundRecipe::kMaximumLength);
    return {p};
}

// Appends the steps of one text to those already read. "C4 - . | E4" adds 60, kHold, kRest and 64;
// the bar line is only for the eye and takes no step. Since `out` carries over between calls, the
// step limit covers the whole pattern, and a '-' at the start of one list element can hold the
// last note of the element before.
void AddPatternTokens(const std::string& text, bool drum, std::vector<int>& out) {
    std::istringstream in(text);
    std::string token;
    while (in >> token) {
        if (token == "|") continue;
        if (out.size() == MusicSequence::kMaxSteps)
            throw RecipeError("the pattern has more than " + std::to_string(MusicSequence::kMaxSteps) +
                              " steps");
        if (token == ".") {
            out.push_back(MusicTrack::kRest);
        } else if (drum) {
            if (token != "x") throw RecipeError("'" + token + "' is not a drum step ('x' or '.')");
            out.push_back(MusicTrack::kHit);
        } else if (token == "-") {
            // A hold may follow a note or another hold, so "C4 - -" is accepted while "C4 . -" is
            // not. The step in the message counts from 1.
            if (out.empty() || out.back() == MusicTrack::kRest)
                throw RecipeError("step " + std::to_string(out.size() + 1) + ": '-' holds no note");
            out.push_back(MusicTrack::kHold);
        } else {
            // A note name is tried first, then a plain number. The limit of three digits keeps
            // std::stoi from overflowing, and the test below turns away values such as 200.
            int note = NoteNumber(token);
            if (note < 0 && !token.empty() && token.find_first_not_of("0123456789") == std::string::npos &&
                token.size() <= 3)
                note = std::stoi(token);
            if (note < 0 || note > 127)
                throw RecipeError("'" + token + "' is not a note name or MIDI number");
            out.push_back(note);
        }
    }
}

std::vector<int> ReadPattern(const Json& value, bool drum) {
    std::vector<int> steps;
    if (value.is_string()) {
        AddPatternTokens(value.get<std::string>(), drum, steps);
    } else if (value.is_array()) {
        for (const Json& element : value) {
            // Whole numbers are passed on as text so that they meet the same range and length
            // checks as written tokens; -5 fails there as neither a note nor a number. Drum
            // patterns take texts only.
            if (element.is_string())
                AddPatternTokens(element.get<std::string>(), drum, steps);
            else if (element.is_number_integer() && !drum)
                AddPatternTokens(std::to_string(element.get<int64_t>()), drum, steps);
            else
                throw RecipeError("a pattern holds texts and MIDI numbers, not " + JsonExcerpt(element));
        }
    } else {
        throw RecipeError("a pattern is a text or a list, not " + JsonExcerpt(value));
    }
    // Reached by an empty list or text, and by one that holds nothing but bar lines.
    if (steps.empty()) throw RecipeError("the pattern has no steps");
    return steps;
}

MusicTrack ReadTrack(const Json& value) {
    MusicTrack t;
    // Decided before the reader is made, because the two kinds of track allow different keys: a
    // drum track with an 'envelope' or a 'wave' is refused.
    const bool drum = value.is_object() && value.contains("drum");
    const ObjectReader r =
        drum ? ObjectReader(value, {"drum", "volume", "pattern"})
             : ObjectReader(value, {"wave", "volume", "envelope", "lowpass", "highpass", "pattern"});
    if (drum) {
        t.drum = Named(kDrums, r.Text("drum"), "drum");
        t.instrument.volume = r.Number("volume", 1, 0, 1);
    } else {
        if (!r.Has("wave")) throw RecipeError("a track needs a 'wave' or a 'drum'");
        t.instrument = ReadInstrument(r);
    }
    if (!r.Has("pattern")) throw RecipeError("a track needs a 'pattern'");
    t.pattern = Within("pattern", [&] { return ReadPattern(r.Get("pattern"), drum); });
    return t;
}

MusicSequence ReadSequence(const Json& value) {
    const ObjectReader r(value, {"tempo", "stepsPerBeat", "steps", "tracks"});
    MusicSequence s;
    if (!r.Has("tempo")) throw RecipeError("music needs a 'tempo'");
    s.tempo = r.Number("tempo", s.tempo, 20, 400);
    s.stepsPerBeat = r.Integer("stepsPerBeat", s.stepsPerBeat, 1, 16);
    if (!r.Has("tracks") || !r.Get("tracks").is_array() || r.Get("tracks").empty())
        throw RecipeError("music needs a list of 'tracks'");
    if (r.Get("tracks").size() > MusicSequence::kMaxTracks)
        throw RecipeError("music has at most " + std::to_string(MusicSequence::kMaxTracks) + " tracks, not " +
                          std::to_string(r.Get("tracks").size()));
    const Json& tracks = r.Get("tracks");
    size_t longest = 0;
    for (size_t i = 0; i < tracks.size(); ++i) {
        s.tracks.push_back(Within("track " + std::to_string(i + 1), [&] { return ReadTrack(tracks[i]); }));
        longest = std::max(longest, s.tracks.back().pattern.size());
    }
    // Without 'steps' the longest pattern sets the loop. That fallback skips the range check but
    // lies within it, as each pattern has between 1 and kMaxSteps steps.
    s.steps = r.Integer("steps", static_cast<int>(longest), 1, MusicSequence::kMaxSteps);
    // A pattern may be shorter than the loop but not longer: patterns of 16 and 12 steps give a
    // loop of 16, while an explicit 'steps' of 12 refuses the first.
    for (size_t i = 0; i < s.tracks.size(); ++i)
        if (s.tracks[i].pattern.size() > static_cast<size_t>(s.steps))
            throw RecipeError("track " + std::to_string(i + 1) + ": the pattern has " +
                              std::to_string(s.tracks[i].pattern.size()) + " steps, the loop only " +
                              std::to_string(s.steps));
    if (s.loopLength() > SoundRecipe::kMaximumLength)
        throw RecipeError("the loop lasts " + Print(s.loopLength()) + " s, more than " +
                          Print(SoundRecipe::kMaximumLength));
    return s;
}

}  // namespace

// Takes a capital letter, an optional '#' or 'b', and an octave of one digit with an optional
// minus; anything else gives -1. "A4" is (4 + 1) * 12 + 9 = 69, and "C-1" is 0, the lowest note.
int NoteNumber(std::string_view name) {
    // Semitones above C of each letter A..G.
    constexpr int kLetters[] = {9, 11, 0, 2, 4, 5, 7};
    if (name.size() < 2 || name[0] < 'A' || name[0] > 'G') return -1;
    int semitone = kLetters[name[0] - 'A'];
    size_t i = 1;
    // The semitone may leave 0 to 11 here, which the sum below absorbs: "Cb4" becomes 60 - 1 = 59,
    // the same as "B3".
    if (name[i] == '#' || name[i] == 'b') semitone += name[i++] == '#' ? 1 : -1;
    const bool negative = i < name.size() && name[i] == '-';
    if (negative) ++i;
    // The length test comes first so that name[i] is not read past the end, as it would be for
    // "C#". It also refuses further characters after the digit.
    if (i + 1 != name.size() || name[i] < '0' || name[i] > '9') return -1;
    const int octave = (negative ? -1 : 1) * (name[i] - '0');
    const int midi = (octave + 1) * 12 + semitone;
    // "G9" is 127 and passes; "G#9" would be 128 and is refused.
    return midi >= 0 && midi <= 127 ? midi : -1;
}

// Equal temperament from A4: 69 gives 440 Hz, and twelve steps up or down double or halve it, so
// 81 gives 880 and 57 gives 220.
float NoteFrequency(int midi) {
    return 440.0f * std::exp2(static_cast<float>(midi - 69) / 12.0f);
}

// Each part's share is multiplied by the volume asked for, which keeps the balance within a drum:
// at volume 0.5 the snare's noise gets 0.35 and its tone 0.25.
std::vector<SoundPart> DrumParts(Drum drum, float start, float volume) {
    auto part = [&](Wave wave, float frequency, float sweepTo, float length, Envelope envelope, float share,
                    float lowpass, float highpass) {
        SoundPart p;
        // Filled by position, so the values must follow the order of Instrument's fields; swapping
        // two of the floats would still compile.
        p.instrument = {wave, envelope, share * volume, lowpass, highpass};
        p.frequency = frequency;
        p.sweepTo = sweepTo;
        p.start = start;
        p.length = length;
        return p;
    };
    // Classic analogue recipes: the kick's body is a sine falling from a thump to a low hum; the snare a
    // burst of bright noise over a short falling tone; the hat a very short, high noise.
    switch (drum) {
        case Drum::Kick:
            return {part(Wave::Sine, 150, 45, 0.35f, {0.002f, 0.3f, 0, 0.05f}, 1, 0, 0)};
        case Drum::Snare:
            return {part(Wave::Noise, 0, 0, 0.2f, {0.002f, 0.15f, 0, 0.05f}, 0.7f, 8000, 1000),
                    part(Wave::Triangle, 190, 150, 0.12f, {0.002f, 0.1f, 0, 0.02f}, 0.5f, 0, 0)};
        case Drum::Hat:
            return {part(Wave::Noise, 0, 0, 0.06f, {0.002f, 0.04f, 0, 0.02f}, 0.5f, 0, 7000)};
    }
    return {};
}

SoundRecipe ParseSoundRecipe(const Json& value) {
    const ObjectReader r(value, {"name", "peak", "length", "lowpass", "parts", "music"});
    SoundRecipe recipe;
    if (!r.Has("name") || r.Text("name").empty()) throw RecipeError("a recipe needs a 'name'");
    recipe.name = r.Text("name");
    // Equality refuses both cases at once, a recipe with the two keys and one with neither.
    if (r.Has("parts") == r.Has("music")) throw RecipeError("a recipe has either 'parts' or 'music'");
    recipe.lowpass = r.Number("lowpass", 0, 0, 20000);
    if (r.Has("music")) {
        if (r.Has("length")) throw RecipeError("a music loop's length comes from its 'steps'");
        recipe.music = Within("music", [&] { return ReadSequence(r.Get("music")); });
        // Music and effects differ in their default peak, so it is read separately on each path.
        recipe.peak = r.Number("peak", SoundRecipe::kMusicPeak, 0.001f, 1);
        return recipe;
    }
    recipe.peak = r.Number("peak", SoundRecipe::kEffectPeak, 0.001f, 1);
    recipe.length = r.Number("length", 0, 0.001f, SoundRecipe::kMaximumLength);
    const Json& parts = r.Get("parts");
    if (!parts.is_array() || parts.empty()) throw RecipeError("'parts' must be a list of at least one part");
    // Counts the entries as written, before drums expand into their parts.
    if (parts.size() > SoundRecipe::kMaxParts)
        throw RecipeError("a recipe has at most " + std::to_string(SoundRecipe::kMaxParts) + " parts, not " +
                          std::to_string(parts.size()));
    for (size_t i = 0; i < parts.size(); ++i)
        for (SoundPart& p : Within("part " + std::to_string(i + 1), [&] { return ReadPart(parts[i]); }))
            recipe.parts.push_back(std::move(p));
    return recipe;
}

}  // namespace engine
