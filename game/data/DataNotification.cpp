/*
 * Ties the reminder texts to their keys in the data; changing a string here means changing the
 * data too.
 */
#include "game/data/DataNotification.h"

#include "engine/data/FieldTable.h"

void DataNoti::BindFields(engine::Fields<DataNoti>& f) {
    f.Field("ListTitles", &DataNoti::ListTitles).Field("ListContents", &DataNoti::ListContents);
}

void DataNotification::BindFields(engine::Fields<DataNotification>& f) {
    f.Field("DictDataNoti", &DataNotification::DictDataNoti);
}
