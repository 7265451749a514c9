/*
 * Draws a slot of the wheel, maps a prize to its kind of item, and binds the table's members to
 * their data names and allowed ranges.
 */
#include "game/data/DataLuckyWheel.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/data/FieldTable.h"

// The two enumerations number the same kinds differently (HAT is 4 as a gift and 0 as equipment),
// so a cast cannot replace this switch.
std::optional<TypeEquipment> ItemKind(TypeGift type) {
    switch (type) {
        case TypeGift::HAT:
            return TypeEquipment::HAT;
        case TypeGift::SKIN:
            return TypeEquipment::SKIN;
        case TypeGift::PET:
            return TypeEquipment::PET;
        default:
            return std::nullopt;
    }
}

int DataLuckyWheel::GetIdLuckyWheel() const {
    // The 0 returned here is no valid index into the empty list, so a caller must check the list
    // before reading the slice.
    if (ListDataRewrds.empty()) {
        engine::Log::Error("DataLuckyWheel: the wheel has no slices; slot 0 is taken");
        return 0;
    }
    // Eight slices give slots 0 to 7.
    return engine::Random::Range(0, static_cast<int>(ListDataRewrds.size()));
}

void DataRewardLuckyWheel::BindFields(engine::Fields<DataRewardLuckyWheel>& f) {
    f.Field("Type", &DataRewardLuckyWheel::Type)
        .Field("IdType", &DataRewardLuckyWheel::IdType)
        .Range(0, 10000)
        .Field("Amount", &DataRewardLuckyWheel::Amount)
        .Range(0, 1000000)
        .Field("NumberCoinReplace", &DataRewardLuckyWheel::NumberCoinReplace)
        .Range(0, 1000000);
}

void DataLuckyWheel::BindFields(engine::Fields<DataLuckyWheel>& f) {
    f.Field("NumberSpinDaily", &DataLuckyWheel::NumberSpinDaily)
        .Range(0, 1000)
        .Field("ListDataRewrds", &DataLuckyWheel::ListDataRewrds)
        .Field("ListDataReceiveFrees", &DataLuckyWheel::ListDataReceiveFrees);
}
