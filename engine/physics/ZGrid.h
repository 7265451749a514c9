// The broadphase: levels are long in z and narrow in x, so colliders are kept in slices of the track
// along z. Slices are hashed into a fixed ring of buckets (slices a ring apart share a bucket and are
// told apart by the full box test), so any track length costs the same and nothing grows per step.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

class ZGrid {
public:
    static constexpr float kCellSize = 8.0f;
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

    static Span SpanOf(float minZ, float maxZ);
    // A new id: its buckets make room for it and for kRoom more.
    void Insert(uint32_t id, const Span& span);
    // An id already in (at `from`) goes to `to`, using the room that Insert keeps.
    void Move(uint32_t id, const Span& from, const Span& to);
    // `span` must be where the id is.
    void Remove(uint32_t id, const Span& span);

    // Calls visit(id) once for every id whose slices meet [minZ, maxZ] (a superset of the boxes that do).
    template <class Visit>
    void Query(float minZ, float maxZ, Visit&& visit);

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

template <class Visit>
void ZGrid::Query(float minZ, float maxZ, Visit&& visit) {
    const uint32_t stamp = NextStamp();
    auto once = [&](uint32_t id) {
        if (stamps_[id] == stamp) return;
        stamps_[id] = stamp;
        visit(id);
    };
    for (uint32_t id : wide_)
        once(id);
    const Span span = SpanOf(minZ, maxZ);
    const int64_t first = span.wide ? 0 : span.first;
    const int64_t last = span.wide ? kBuckets - 1 : span.last;
    for (int64_t cell = first; cell <= last; ++cell)
        for (uint32_t id : buckets_[BucketOf(cell)])
            once(id);
}

}  // namespace engine
