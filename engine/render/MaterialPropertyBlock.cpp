#include "engine/render/MaterialPropertyBlock.h"

#include <algorithm>

namespace engine {

int MaterialPropertyBlock::PropertyToID(std::string_view name) {
    // Ids are handed out in the order names are first asked for and never reset, so ids kept in
    // class-wide fields stay right across fresh worlds.
    static std::vector<std::string> names;
    const auto it = std::find(names.begin(), names.end(), name);
    if (it != names.end()) return static_cast<int>(it - names.begin());
    names.emplace_back(name);
    return static_cast<int>(names.size()) - 1;
}

MaterialPropertyBlock::Entry& MaterialPropertyBlock::EntryFor(int id) {
    for (Entry& e : entries_)
        if (e.id == id) return e;
    Entry& e = entries_.emplace_back();
    e.id = id;
    return e;
}

const MaterialPropertyBlock::Entry* MaterialPropertyBlock::Find(int id) const {
    for (const Entry& e : entries_)
        if (e.id == id) return &e;
    return nullptr;
}

void MaterialPropertyBlock::SetColor(int id, Color value) {
    Entry& e = EntryFor(id);
    e.isTexture = false;
    e.color = value;
}

void MaterialPropertyBlock::SetTexture(int id, std::string_view texture) {
    Entry& e = EntryFor(id);
    e.isTexture = true;
    e.texture.assign(texture);  // reuses the storage when a skin is set again
}

std::optional<Color> MaterialPropertyBlock::GetColor(int id) const {
    const Entry* e = Find(id);
    if (!e || e->isTexture) return std::nullopt;
    return e->color;
}

const std::string* MaterialPropertyBlock::GetTexture(int id) const {
    const Entry* e = Find(id);
    return e && e->isTexture ? &e->texture : nullptr;
}

}  // namespace engine
