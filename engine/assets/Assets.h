// Named assets (clips, materials, sprites, ...) that scene data refers to by name. Each asset type has
// its own names; modules that make assets (the sound recipes, the material table) add them here.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

namespace engine {

class Assets {
public:
    template <class T>
    static void Add(std::string name, std::shared_ptr<const T> asset) {
        Store()[{std::type_index(typeid(T)), std::move(name)}] = std::move(asset);
    }
    // The asset of that type and name, or nullptr.
    template <class T>
    static std::shared_ptr<const T> Find(std::string_view name) {
        auto it = Store().find(std::pair{std::type_index(typeid(T)), name});
        return it == Store().end() ? nullptr : std::static_pointer_cast<const T>(it->second);
    }
    // Every asset of that type, in name order.
    template <class T>
    static std::vector<std::shared_ptr<const T>> All() {
        std::vector<std::shared_ptr<const T>> all;
        const std::type_index type(typeid(T));
        for (auto it = Store().lower_bound(Key{type, std::string()});
             it != Store().end() && it->first.first == type; ++it)
            all.push_back(std::static_pointer_cast<const T>(it->second));
        return all;
    }
    static void Clear() { Store().clear(); }

private:
    using Key = std::pair<std::type_index, std::string>;
    // Compares a key with a (type, name view) too, so that finding an asset makes no string.
    struct KeyLess {
        using is_transparent = void;
        template <class A, class B>
        bool operator()(const A& a, const B& b) const {
            if (a.first != b.first) return a.first < b.first;
            return std::string_view(a.second) < std::string_view(b.second);
        }
    };
    static std::map<Key, std::shared_ptr<const void>, KeyLess>& Store() {
        static std::map<Key, std::shared_ptr<const void>, KeyLess> store;
        return store;
    }
};

}  // namespace engine
