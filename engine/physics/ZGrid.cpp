#include "engine/physics/ZGrid.h"

#include <algorithm>
#include <cmath>

namespace engine {

ZGrid::ZGrid() : buckets_(static_cast<size_t>(kBuckets)) {
    for (auto& bucket : buckets_)
        bucket.reserve(kRoom);
}

ZGrid::Span ZGrid::SpanOf(float minZ, float maxZ) {
    // Cells far out are clamped so that the conversion stays defined; clamped boxes share cells and the
    // box test still separates them.
    constexpr double kLimit = 1e15;
    const double first = std::clamp(std::floor(double{minZ} / kCellSize), -kLimit, kLimit);
    const double last = std::clamp(std::floor(double{maxZ} / kCellSize), -kLimit, kLimit);
    // Written so that NaN lands on the wide side.
    if (!(last - first < static_cast<double>(kBuckets))) return {0, 0, true};
    return {static_cast<int64_t>(first), static_cast<int64_t>(last), false};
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
    if (++stamp_ == 0) {
        std::fill(stamps_.begin(), stamps_.end(), 0);
        stamp_ = 1;
    }
    return stamp_;
}

}  // namespace engine
