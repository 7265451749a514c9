// Weak, checkable references to objects and components. A Ref outlives its target safely: once the
// target is deleted (at the end of the frame it was destroyed in) the Ref reads as empty.
#pragma once

#include <cassert>
#include <compare>
#include <type_traits>

#include "engine/object/Object.h"

namespace engine {

template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) : ptr_(target), id_(target ? target->id() : ObjectRegistry::Id{}) {}
    template <class U>
    requires std::is_convertible_v<U*, T*> Ref(const Ref<U>& other) : Ref(other.get()) {}

    // The target, or nullptr when there is none or it is gone.
    T* get() const { return ObjectRegistry::IsAlive(id_) ? ptr_ : nullptr; }
    explicit operator bool() const { return get() != nullptr; }
    T* operator->() const {
        T* p = get();
        assert(p && "dereferencing an empty or destroyed reference");
        return p;
    }
    T& operator*() const { return *operator->(); }

    // Identity, not liveness: two Refs to the same (possibly gone) object compare equal.
    bool operator==(const Ref& o) const {
        return id_.slot == o.id_.slot && id_.generation == o.id_.generation;
    }
    bool operator==(std::nullptr_t) const { return get() == nullptr; }

    // The pointer as stored, alive or not (for remapping copies; never dereference it).
    T* raw() const { return ptr_; }

private:
    T* ptr_ = nullptr;
    ObjectRegistry::Id id_{};
};

}  // namespace engine
