/*
 * Files each id under every slice of its span, or in one wide list, and issues the stamps that let
 * a query visit an id once. Spans are not stored, so callers must pass back the span an id was
 * filed under.
 */
#include "engine/physics/ZGrid.h"

#include <algorithm>

namespace engine {

ZGrid::ZGrid() : buckets_(static_cast<size_t>(kBuckets)) {
    for (auto& bucket : buckets_)
        bucket.reserve(kRoom);
}

void ZGrid::Insert(uint32_t id, const Span& span) {
    if (id >= stamps_.size()) stamps_.resize(id + 1, 0);
    Add(id, span, true);
}

void ZGrid::Move(uint32_t id, const Span& from, const Span& to) {
    Remove(id, from);
    Add(id, to, false);
}

void ZGrid::Add(uint32_t id, const Span& span, bool makeRoom) {
    auto add = [&](std::vector<uint32_t>& list) {
        if (makeRoom && list.capacity() < list.size() + 1 + kRoom) list.reserve(list.size() + 1 + kRoom);
        list.push_back(id);
    };
    if (span.wide) {
        add(wide_);
        return;
    }
    // A span that is not wide covers at most 1024 cells, so no bucket gets the id twice.
    for (int64_t cell = span.first; cell <= span.last; ++cell)
        add(buckets_[BucketOf(cell)]);
}

void ZGrid::Remove(uint32_t id, const Span& span) {
    auto drop = [id](std::vector<uint32_t>& list) {
        auto it = std::find(list.begin(), list.end(), id);
        if (it == list.end()) return;
        *it = list.back();
        list.pop_back();
    };
    if (span.wide) {
        drop(wide_);
        return;
    }
    for (int64_t cell = span.first; cell <= span.last; ++cell)
        drop(buckets_[BucketOf(cell)]);
}

uint32_t ZGrid::NextStamp() {
    // On wrapping to 0, old stamps are cleared so that none can match a new query and hide its id.
    if (++stamp_ == 0) {
        std::fill(stamps_.begin(), stamps_.end(), 0);
        stamp_ = 1;
    }
    return stamp_;
}

}  // namespace engine
