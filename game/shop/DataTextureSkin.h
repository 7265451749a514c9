// The skins' looks: a designer data asset (content/data) giving each skin its body texture (a sprite
// name) and its signature colour. The code never changes it.
#pragma once

#include <map>
#include <string>

#include "engine/data/FieldsFwd.h"
#include "engine/math/Color.h"
#include "game/data/ShopTypes.h"

namespace engine {
class Component;
}

struct DataTextureSkin {
    std::map<Skin, engine::Color> dictColorSkin;
    std::map<Skin, std::string> dictTextureSkin;

    // The entry of that skin; white and no texture (logged) for a skin the asset lacks.
    engine::Color ColorOf(Skin skin) const;
    const std::string& TextureOf(Skin skin) const;

    static void BindFields(engine::Fields<DataTextureSkin>& f);
};

// The running game's skin looks, which the game manager holds; nullptr when there are none.
namespace SkinLooks {
const DataTextureSkin* Current();
// Makes `looks` the current ones for as long as `owner`'s object exists.
void Set(const engine::Component& owner, const DataTextureSkin* looks);
void Reset();
}  // namespace SkinLooks
