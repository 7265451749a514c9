// A pointer to something a scene object owns (a member of one of its components): it reads as nullptr
// once that object is gone, so that code which found it through a static never reaches freed memory.
#pragma once

#include "engine/object/Ref.h"
#include "engine/scene/Component.h"

template <class T>
class OwnedPointer {
public:
    // The target while its owner's object exists, else nullptr.
    T* get() const { return owner_ ? target_ : nullptr; }
    bool HasOwner() const { return static_cast<bool>(owner_); }
    void Set(const engine::Component& owner, T* target) {
        owner_ = &owner;
        target_ = target;
    }
    void Reset() {
        owner_ = nullptr;
        target_ = nullptr;
    }

private:
    engine::Ref<const engine::Component> owner_;
    T* target_ = nullptr;
};
