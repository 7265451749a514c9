/*
 * Looks up a skin's colour and texture, logging an error and giving a neutral fallback when the
 * skin has no entry, so callers need no check of their own. SkinLooks holds the one current table
 * for the program, set together with an owning component.
 */
#include "game/shop/DataTextureSkin.h"

#include "engine/core/Log.h"
#include "engine/data/FieldTable.h"
#include "game/core/OwnedPointer.h"

namespace {

OwnedPointer<const DataTextureSkin> current;

std::string SkinText(Skin skin) {
    return std::string(engine::EnumName(skin).value_or("?"));
}

}  // namespace

engine::Color DataTextureSkin::ColorOf(Skin skin) const {
    const auto it = dictColorSkin.find(skin);
    if (it != dictColorSkin.end()) return it->second;
    engine::Log::Error("DataTextureSkin: no colour for " + SkinText(skin));
    return engine::Color::white();
}

const std::string& DataTextureSkin::TextureOf(Skin skin) const {
    // Static because the function returns a reference, which must outlive the call.
    static const std::string none;
    const auto it = dictTextureSkin.find(skin);
    if (it != dictTextureSkin.end()) return it->second;
    engine::Log::Error("DataTextureSkin: no texture for " + SkinText(skin));
    return none;
}

void DataTextureSkin::BindFields(engine::Fields<DataTextureSkin>& f) {
    f.Field("dictColorSkin", &DataTextureSkin::dictColorSkin)
        .Field("dictTextureSkin", &DataTextureSkin::dictTextureSkin);
}

// Gives nullptr when no table is held, so callers must check.
const DataTextureSkin* SkinLooks::Current() {
    return current.get();
}

void SkinLooks::Set(const engine::Component& owner, const DataTextureSkin* looks) {
    current.Set(owner, looks);
}

void SkinLooks::Reset() {
    current.Reset();
}
