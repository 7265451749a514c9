/*
 * Turns an action into its animator parameter id: the first request finds the action's name and
 * hashes it, and later ones are answered from one shared map. Reset empties the map, so the next
 * request hashes again.
 */
#include "game/runner/CharacterAnimatorHashedKey.h"

#include <string_view>
#include <unordered_map>

#include "engine/animation/Animator.h"

namespace {

// Built on the first call, so no other static can reach it too early.
std::unordered_map<CharacterAction, int>& Cache() {
    static std::unordered_map<CharacterAction, int> cache;
    return cache;
}

std::string_view NameOf(CharacterAction action) {
    for (const auto& [value, name] : EnumNames(CharacterAction{}))
        if (value == action) return name;
    return {};
}

}  // namespace

int CharacterAnimatorHashedKey::ToAnimatorHashedKey(CharacterAction action) {
    auto [entry, added] = Cache().try_emplace(action, 0);
    if (added) entry->second = engine::Animator::StringToHash(NameOf(action));
    return entry->second;
}

bool CharacterAnimatorHashedKey::IsCached(CharacterAction action) {
    return Cache().contains(action);
}

void CharacterAnimatorHashedKey::Reset() {
    Cache().clear();
}
