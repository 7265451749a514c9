/*
 * Finds curve values by binary search between neighbouring keys, and maps playback seconds, which
 * keep growing over loops, to a clip time for the pose and to a sorted list of event hits.
 */
#include "engine/animation/AnimationClip.h"

#include <algorithm>
#include <cmath>

namespace engine {

Vector3 AnimationCurve::Evaluate(float time) const {
    if (keys.empty()) return {};
    if (time <= keys.front().time) return keys.front().value;
    if (time >= keys.back().time) return keys.back().value;
    // The two returns above guarantee a key on both sides. With keys at 0, 1 and 3 and time 2,
    // `next` is the key at 3 and the fraction is 0.5.
    const auto next = std::upper_bound(keys.begin(), keys.end(), time,
                                       [](float t, const Keyframe& k) { return t < k.time; });
    const Keyframe& b = *next;
    const Keyframe& a = *(next - 1);
    if (step) return a.value;
    // Keys at the same time make a jump; upper_bound has already stepped past the earlier one.
    const float span = b.time - a.time;
    return Vector3::LerpUnclamped(a.value, b.value, span > 0 ? (time - a.time) / span : 1.0f);
}

float AnimationClip::SampleTime(double played) const {
    if (!loop) return static_cast<float>(std::min(played, double{length}));
    return static_cast<float>(std::fmod(played, double{length}));
}

void AnimationClip::CollectEvents(double from, double to, bool includeFrom,
                                  std::vector<EventHit>& out) const {
    const size_t first = out.size();
    auto inRange = [&](double t) { return t <= to && (t > from || (includeFrom && t >= from)); };
    for (size_t i = 0; i < events.size(); ++i) {
        const double e = events[i].time;
        if (!loop) {
            if (inRange(e)) out.push_back({e, 0, i});
            continue;
        }
        // Occurrences are e + k * length; start one loop early so rounding never skips the first.
        auto k = static_cast<int64_t>(std::max(0.0, std::floor((from - e) / length) - 1));
        // For length 2, an event at 0.5 and the range (3, 5], k starts at 0; 0.5 and 2.5 are
        // rejected and 4.5 is kept with k = 2.
        for (double t = e + static_cast<double>(k) * length; t <= to;
             t = e + static_cast<double>(++k) * length)
            if (inRange(t)) out.push_back({t, k, i});
    }
    std::stable_sort(out.begin() + static_cast<std::ptrdiff_t>(first), out.end(),
                     [](const EventHit& a, const EventHit& b) {
                         return a.at < b.at || (a.at == b.at && a.loop < b.loop);
                     });
}

}  // namespace engine
