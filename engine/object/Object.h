// The base of everything that lives in a world (objects and components): a slot in a process-wide table
// with a generation, so that a reference can tell that its target is gone without ever dangling.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

// Process-wide table of live object slots. A slot's generation changes when its object is deleted,
// which is what makes every Ref to it read as gone.
class ObjectRegistry {
public:
    struct Id {
        uint32_t slot = 0;
        uint32_t generation = 0;
    };

    static Id Acquire();
    static void Release(Id id);
    static bool IsAlive(Id id) {
        return id.slot < generations_.size() && generations_[id.slot] == id.generation;
    }
    // Number of live objects (for tests and leak checks).
    static size_t LiveCount() { return generations_.size() - free_.size(); }

private:
    // Generation 0 is never handed out, so a default Id is never alive.
    static inline std::vector<uint32_t> generations_;
    static inline std::vector<uint32_t> free_;
};

class Object {
public:
    Object() : id_(ObjectRegistry::Acquire()) {}
    // A copy is a new object with a slot of its own.
    Object(const Object&) : id_(ObjectRegistry::Acquire()) {}
    Object& operator=(const Object&) { return *this; }
    virtual ~Object() { ObjectRegistry::Release(id_); }

    ObjectRegistry::Id id() const { return id_; }
    // A number unique among the live objects, stable for the object's life.
    uint64_t GetInstanceID() const { return (uint64_t{id_.generation} << 32) | id_.slot; }

private:
    ObjectRegistry::Id id_;
};

}  // namespace engine
