/*
 * Builds and copies trees of objects that the tree itself owns. A copy takes two passes: the first
 * recreates objects and components while noting which new one stands for which old one, the second
 * uses those notes to redirect references.
 */
#include "engine/scene/ObjectTree.h"

#include <unordered_set>

#include "engine/core/Log.h"
#include "engine/scene/ComponentType.h"

namespace engine {

GameObject* ObjectTree::Add(std::string name, GameObject* parent) {
    // The constructor is private and open to this class as a friend, which std::make_unique is
    // not.
    nodes_.push_back(std::unique_ptr<GameObject>(new GameObject(std::move(name))));
    GameObject* node = nodes_.back().get();
    if (parent) Link(node, parent);
    return node;
}

// Writes both ends of the link, which must always agree.
void ObjectTree::Link(GameObject* child, GameObject* parent) {
    child->transform_.parent_ = &parent->transform_;
    parent->transform_.children_.push_back(&child->transform_);
}

std::vector<GameObject*> ObjectTree::roots() const {
    std::unordered_set<const Transform*> inTree;
    for (const auto& n : nodes_)
        inTree.insert(n->transform());
    std::vector<GameObject*> out;
    // An object whose parent lies outside this tree counts as a root too.
    for (const auto& n : nodes_)
        if (!n->transform()->parent() || !inTree.contains(n->transform()->parent())) out.push_back(n.get());
    return out;
}

namespace {

struct Copier {
    ObjectTree& out;
    CopyMap map;
    std::vector<std::pair<const Component*, Component*>> copied;

    void Copy(const GameObject& src, GameObject* parent) {
        GameObject* node = out.Add(src.name(), parent);
        node->SetTag(src.tag());
        if (!src.activeSelf()) node->SetActive(false);
        const Transform* st = src.transform();
        Transform* nt = node->transform();
        nt->SetLocalPosition(st->localPosition());
        nt->SetLocalRotation(st->localRotation());
        nt->SetLocalScale(st->localScale());
        map.objects[&src] = node;
        // The transform is a member of its object and not in components(), so the loop below would
        // not map it.
        map.components[st] = nt;
        for (const auto& c : src.components()) {
            const ComponentType& type = *c->type();
            if (!type.clone()) {
                Log::Error("'" + src.name() + "' has a " + type.name() +
                           ", which cannot be copied; the copy goes without it");
                // The skipped component gets no entry in the map either.
                continue;
            }
            Component* copy = node->AddComponentInstance(type.clone()(*c), type);
            map.components[c.get()] = copy;
            copied.emplace_back(c.get(), copy);
        }
        // Children are copied in order and each is appended, so the copy keeps the order of
        // siblings.
        for (const Transform* child : st->children())
            Copy(*child->gameObject(), node);
    }
};

}  // namespace

ObjectTree ObjectTree::CopyOf(const GameObject& original) {
    ObjectTree out;
    Copier copier{out, {}, {}};
    copier.Copy(original, nullptr);
    // Only now is the map complete: a component may refer to an object that was copied after it.
    for (auto& [src, copy] : copier.copied)
        copy->type()->RemapReferences(*copy, copier.map);
    return out;
}

}  // namespace engine
