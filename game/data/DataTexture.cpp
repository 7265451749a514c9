/*
 * Looks up sprite names for items and keys in lists filled from a data asset. The item getters
 * share one bounds-checked lookup, so a bad id yields an empty name rather than a read past the
 * end. The key getter checks its own list and logs when it is short.
 */
#include "game/data/DataTexture.h"

#include <cstddef>

#include "engine/core/Log.h"
#include "engine/data/FieldTable.h"

namespace {

std::string At(const std::vector<std::string>& icons, int id) {
    return id >= 0 && static_cast<std::size_t>(id) < icons.size() ? icons[static_cast<std::size_t>(id)]
                                                                  : std::string();
}

}  // namespace

std::string DataTexture::GetIconHat(int id) const {
    return At(ListIconHats, id);
}

std::string DataTexture::GetIconSkin(int id) const {
    return At(ListIconSkins, id);
}

std::string DataTexture::GetIconPet(int id) const {
    return At(ListIconPets, id);
}

std::string DataTexture::GetIconSkill(int id) const {
    // Only -1 is redirected: -2 still gives the empty name, and so does -1 while the skill list is
    // empty.
    return At(ListIconSkills, id == -1 ? 0 : id);
}

std::string DataTexture::GetIconKey(bool active) const {
    const int position = active ? 0 : 1;
    // With a one-entry list the active icon is still found, while the inactive one, at position 1,
    // is logged.
    if (static_cast<std::size_t>(position) >= ListIconSprKey.size()) {
        engine::Log::Error("DataTexture: ListIconSprKey has no entry " + std::to_string(position) +
                           "; no key icon");
        return {};
    }
    return ListIconSprKey[static_cast<std::size_t>(position)];
}

void DataTexture::BindFields(engine::Fields<DataTexture>& f) {
    f.Field("ListIconHats", &DataTexture::ListIconHats)
        .Field("ListIconSkins", &DataTexture::ListIconSkins)
        .Field("ListIconPets", &DataTexture::ListIconPets)
        .Field("ListIconSkills", &DataTexture::ListIconSkills)
        .Field("ListSprBgItemShops", &DataTexture::ListSprBgItemShops)
        .Field("IconCoin", &DataTexture::IconCoin)
        .Field("IconCoinLuckyWheel", &DataTexture::IconCoinLuckyWheel)
        .Field("ListIconSprKey", &DataTexture::ListIconSprKey);
}
