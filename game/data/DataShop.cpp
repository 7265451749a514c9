/*
 * Reads the shop catalogue from data. The codec turns each item's typeUnlock into combined flags,
 * and the two binders tie members to their data names. The codec must stay above
 * DataShop::BindFields, which uses it for typeUnlock.
 */
#include "game/data/DataShop.h"

#include <nlohmann/json.hpp>

#include "engine/data/FieldTable.h"

// Unlock ways combine, so the plain enumeration codec (one named value) cannot read them. Only the
// catalogue reads this type from data.
template <>
struct engine::FieldCodec<TypeUnlockSkin> : engine::PlainCodec<TypeUnlockSkin> {
    static std::string Name() { return "unlock ways"; }
    static void Read(TypeUnlockSkin& out, const Json& v, FieldContext&) {
        if (v.is_number_integer()) {
            const auto raw = v.get<int64_t>();
            // The mask is inverted in 64 bits, so stray high bits are caught before the cast
            // narrows the number. 12 passes as 4 + 8, 0 passes as NONE, and 16 is refused.
            if (raw < 0 || (raw & ~int64_t{kUnlockFlagsMask}) != 0)
                throw FieldError(std::to_string(raw) + " is not a sum of unlock ways (2, 4, 8)");
            out = static_cast<TypeUnlockSkin>(raw);
            return;
        }
        if (!v.is_string() && !v.is_array())
            detail::ThrowFieldType("an unlock way, a list of them or their sum", v);
        // Starting from NONE clears the earlier value, and an empty list leaves it at NONE.
        out = TypeUnlockSkin::NONE;
        // A single name is wrapped in a list, so "COIN" and ["COIN"] take the same path; a
        // repeated name changes nothing, as the flags are joined with |.
        for (const Json& name : v.is_string() ? Json::array({v}) : v) {
            if (!name.is_string()) detail::ThrowFieldType("an unlock way's name", name);
            const std::optional<TypeUnlockSkin> way = EnumValue<TypeUnlockSkin>(name.get<std::string>());
            if (!way) throw FieldError("'" + name.get<std::string>() + "' is not an unlock way");
            out = out | *way;
        }
    }
};

void DataShop::BindFields(engine::Fields<DataShop>& f) {
    f.Field("idSkin", &DataShop::idSkin)
        .Field("typeUnlock", &DataShop::typeUnlock)
        .Field("numberVideoUnlock", &DataShop::numberVideoUnlock)
        .Field("numberCoinUnlock", &DataShop::numberCoinUnlock);
}

void DataShopSkin::BindFields(engine::Fields<DataShopSkin>& f) {
    f.Field("listDataShopHats", &DataShopSkin::listDataShopHats)
        .Field("listDataShopSkins", &DataShopSkin::listDataShopSkins)
        .Field("listDataShopPets", &DataShopSkin::listDataShopPets)
        .Field("listDataShopSkills", &DataShopSkin::listDataShopSkills);
}
