// The reminders' texts (content/data/DataNotification.json): for each reminder a list of titles and a
// list of texts, each drawn from at random when the reminder is scheduled.
#pragma once

#include <array>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "engine/data/FieldsFwd.h"

// Which reminder.
enum class TypeNoti { None = 0, Spin = 1, Open_App = 2 };

constexpr auto EnumNames(TypeNoti) {
    return std::array{std::pair{TypeNoti::None, "None"}, std::pair{TypeNoti::Spin, "Spin"},
                      std::pair{TypeNoti::Open_App, "Open_App"}};
}

// The texts of one reminder.
struct DataNoti {
    std::vector<std::string> ListTitles;
    std::vector<std::string> ListContents;

    static void BindFields(engine::Fields<DataNoti>& f);
};

// Needs entries for Spin and Open_App, each with at least one title and one text.
struct DataNotification {
    std::map<TypeNoti, DataNoti> DictDataNoti;

    static void BindFields(engine::Fields<DataNotification>& f);
};
