// The broadphase: levels are long in z and narrow in x, so colliders are kept in slices of the track
// along z. Slices are hashed into a fixed ring of buckets (slices a ring apart share a bucket and are
// told apart by the full box test), so any track length costs the same and nothing grows per step.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

class ZGrid {
public:
    // About a hazard's length: a moved box's query meets only what is near it.
    static constexpr float kCellSize = 4.0f;
    static constexpr int64_t kBuckets = 1024;
    // Every bucket keeps room for this many colliders passing through it, so that moving colliders
    // (the runner, bodies) go from bucket to bucket without allocating.
    static constexpr size_t kRoom = 4;

    // The slices a z range covers. A range of a whole ring or more (or not finite) is "wide": it is kept
    // apart and every query sees it.
    struct Span {
        int64_t first = 0;
        int64_t last = 0;
        bool wide = false;
        bool operator==(const Span&) const = default;
    };

    ZGrid();

    // Inline: it runs for every moved collider and every query, and a call returning the span through
    // memory costs more than the arithmetic.
    static Span SpanOf(float minZ, float maxZ);
    // A new id: its buckets make room for it and for kRoom more.
    void Insert(uint32_t id, const Span& span);
    // An id already in (at `from`) goes to `to`, using the room that Insert keeps.
    void Move(uint32_t id, const Span& from, const Span& to);
    // `span` must be where the id is.
    void Remove(uint32_t id, const Span& span);

    // Calls visit(id) once for every id whose slices meet [minZ, maxZ] (a superset of the boxes that do).
    template <class Visit>
    void Query(float minZ, float maxZ, Visit&& visit) {
        Query(SpanOf(minZ, maxZ), visit);
    }
    // The same for the slices of a span.
    template <class Visit>
    void Query(const Span& span, Visit&& visit);

private:
    static size_t BucketOf(int64_t cell) {
        return static_cast<size_t>(((cell % kBuckets) + kBuckets) % kBuckets);
    }
    uint32_t NextStamp();
    void Add(uint32_t id, const Span& span, bool makeRoom);

    std::vector<std::vector<uint32_t>> buckets_;
    std::vector<uint32_t> wide_;
    std::vector<uint32_t> stamps_;  // per id: the query that last visited it
    uint32_t stamp_ = 0;
};

inline ZGrid::Span ZGrid::SpanOf(float minZ, float maxZ) {
    // Cells far out are clamped so that the conversion stays defined; clamped boxes share cells and the
    // box test still separates them.
    constexpr double kLimit = 1e15;
    const double first = std::clamp(std::floor(double{minZ} / kCellSize), -kLimit, kLimit);
    const double last = std::clamp(std::floor(double{maxZ} / kCellSize), -kLimit, kLimit);
    // Written so that NaN lands on the wide side.
    if (!(last - first < static_cast<double>(kBuckets))) return {0, 0, true};
    return {static_cast<int64_t>(first), static_cast<int64_t>(last), false};
}

template <class Visit>
void ZGrid::Query(const Span& span, Visit&& visit) {
    const uint32_t stamp = NextStamp();
    auto once = [&](uint32_t id) {
        if (stamps_[id] == stamp) return;
        stamps_[id] = stamp;
        visit(id);
    };
    for (uint32_t id : wide_)
        once(id);
    const int64_t first = span.wide ? 0 : span.first;
    const int64_t last = span.wide ? kBuckets - 1 : span.last;
    for (int64_t cell = first; cell <= last; ++cell)
        for (uint32_t id : buckets_[BucketOf(cell)])
            once(id);
}

}  // namespace engine
