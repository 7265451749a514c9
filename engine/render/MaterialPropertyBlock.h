// Per-renderer overrides of a material's values, so that renderers sharing one material can still look
// different (a skin's texture on a body) without a material being made or copied. Properties are named
// by id (PropertyToID); the renderer reads "_MainTex" (the texture), "_Color" (the colour that tints
// it) and "_EmissionColor" (the glow) in place of the material's own.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Color.h"

namespace engine {

class MaterialPropertyBlock {
public:
    // The id of a property name: the same name gives the same id for the program's life.
    static int PropertyToID(std::string_view name);

    void SetColor(int id, Color value);
    void SetTexture(int id, std::string_view texture);
    // The value set for that id; none when it was not set as that kind.
    std::optional<Color> GetColor(int id) const;
    const std::string* GetTexture(int id) const;

    bool isEmpty() const { return entries_.empty(); }
    // Forgets every value, keeping the storage for the next ones.
    void Clear() { entries_.clear(); }

private:
    struct Entry {
        int id = 0;
        bool isTexture = false;
        Color color;
        std::string texture;
    };
    Entry& EntryFor(int id);
    const Entry* Find(int id) const;

    std::vector<Entry> entries_;
};

}  // namespace engine
