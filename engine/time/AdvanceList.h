// The list behind a world system that advances its items once a frame (timers, tweens), with the rules
// both keep: items stay in creation order; one made during a pass, or in the frame being advanced, waits
// for a later frame; an item bound to an object ends once the object is gone; an exception from an
// item's step is logged and ends that item alone; an item can be ended at any time, even from inside a
// callback of its own, and is freed only after the pass, when none of its callbacks can be running.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/object/Object.h"

namespace engine {

// What the list keeps of each item; an item type derives from it.
struct AdvanceItem {
    uint64_t id = 0;
    int64_t heldFrame = 0;  // the frame it was made (or rewound) in, in which it does not advance
    bool bound = false;
    ObjectRegistry::Id boundTo{};  // with bound: the object whose end ends the item
    bool ended = false;            // never advanced again, freed after the pass

    bool BoundObjectGone() const { return bound && !ObjectRegistry::IsAlive(boundTo); }
};

namespace detail {
// Logs the exception being handled as "Exception in a <noun>; the <noun> is <ending>: <what>".
void LogAdvanceException(const char* noun, const char* ending);
}  // namespace detail

template <class Item>
class AdvanceList {
public:
    // The noun and the ending name an item and what happens to it in the log line of a failing step.
    AdvanceList(const char* noun, const char* ending) : noun_(noun), ending_(ending) {}

    // Appends the item with the next id, held in `frame`; returns the id.
    uint64_t Add(std::unique_ptr<Item> item, int64_t frame) {
        item->id = nextId_++;
        item->heldFrame = frame;
        items_.push_back(std::move(item));
        return items_.back()->id;
    }

    // The item with this id, or nullptr once it has ended.
    Item* Find(uint64_t id) const {
        const auto it =
            std::lower_bound(items_.begin(), items_.end(), id,
                             [](const std::unique_ptr<Item>& item, uint64_t key) { return item->id < key; });
        return it != items_.end() && (*it)->id == id && !(*it)->ended ? it->get() : nullptr;
    }

    // Ends a kept item and adds it again in one, so that nothing is freed and made: it takes the next id,
    // is held in `frame` and goes last in creation order; its contents are the caller's to reset. Not
    // during a pass, which could meet it twice: returns false then, and for an item not kept here.
    bool Renew(Item& item, int64_t frame) {
        if (advancing_) return false;
        const auto it =
            std::lower_bound(items_.begin(), items_.end(), item.id,
                             [](const std::unique_ptr<Item>& kept, uint64_t key) { return kept->id < key; });
        if (it == items_.end() || it->get() != &item) return false;
        std::rotate(it, it + 1, items_.end());
        item.id = nextId_++;
        item.heldFrame = frame;
        return true;
    }

    void End(Item& item) {
        item.ended = true;
        anyEnded_ = true;
    }

    // Every item kept, ended ones included, in creation order (for passes of the system's own).
    size_t size() const { return items_.size(); }
    Item& at(size_t i) const { return *items_[i]; }

    // Items neither ended nor bound to a gone object.
    int ActiveCount() const {
        return static_cast<int>(std::count_if(items_.begin(), items_.end(), [](const auto& item) {
            return !item->ended && !item->BoundObjectGone();
        }));
    }

    // One frame's pass: each item that is not ended, not held in `frame` and not idle(item) is ended if
    // its bound object is gone, and otherwise given to step(item).
    template <class Idle, class Step>
    void Advance(int64_t frame, Idle idle, Step step) {
        // Items added by callbacks during the pass are appended and wait for a later frame.
        advancing_ = true;
        for (size_t i = 0, n = items_.size(); i < n; ++i) {
            Item& item = *items_[i];
            if (item.ended || item.heldFrame == frame || idle(item)) continue;
            if (item.BoundObjectGone()) {
                End(item);
                continue;
            }
            try {
                step(item);
            } catch (...) {
                detail::LogAdvanceException(noun_, ending_);
                End(item);
            }
        }
        advancing_ = false;
        if (anyEnded_) {
            std::erase_if(items_, [](const std::unique_ptr<Item>& item) { return item->ended; });
            anyEnded_ = false;
        }
    }

private:
    const char* noun_;
    const char* ending_;
    std::vector<std::unique_ptr<Item>> items_;  // in creation order, so sorted by id
    uint64_t nextId_ = 1;
    bool anyEnded_ = false;
    bool advancing_ = false;
};

}  // namespace engine
