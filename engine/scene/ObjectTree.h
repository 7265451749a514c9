// A tree of objects that is not (yet) part of a world: a loaded template, or a scene being loaded
// before it is known to be whole. Owns its objects until the world takes them.
#pragma once

#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/scene/GameObject.h"

namespace engine {

class Component;

// Old-to-new pointers of a copied tree.
struct CopyMap {
    std::unordered_map<const GameObject*, GameObject*> objects;
    std::unordered_map<const Component*, Component*> components;
};

class ObjectTree {
public:
    ObjectTree() = default;
    ObjectTree(ObjectTree&&) noexcept = default;
    ObjectTree& operator=(ObjectTree&&) noexcept = default;

    // A new object; with a parent it becomes that object's last child.
    GameObject* Add(std::string name, GameObject* parent = nullptr);
    // The objects without a parent, in the order added.
    std::vector<GameObject*> roots() const;
    const std::vector<std::unique_ptr<GameObject>>& nodes() const { return nodes_; }
    std::vector<std::unique_ptr<GameObject>> Release() { return std::move(nodes_); }
    // Takes an object (with its links) from another tree.
    void Adopt(std::unique_ptr<GameObject> node) { nodes_.push_back(std::move(node)); }
    // Makes `child` the last child of `parent`; both detached.
    static void Link(GameObject* child, GameObject* parent);
    bool empty() const { return nodes_.empty(); }
    // Deep copy of the subtree under `original`, references inside it remapped to the copy.
    static ObjectTree CopyOf(const GameObject& original);

private:
    std::vector<std::unique_ptr<GameObject>> nodes_;
};

}  // namespace engine
