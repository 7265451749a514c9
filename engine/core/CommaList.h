// Splits an option's "a=1,b=2" text into its items. Each comma starts one more item, so "a=1," has an
// empty second item for the caller to report, and an empty text is one empty item.
#pragma once

#include <string_view>
#include <vector>

namespace engine {

inline std::vector<std::string_view> CommaItems(std::string_view text) {
    std::vector<std::string_view> items;
    for (size_t comma; (comma = text.find(',')) != std::string_view::npos; text.remove_prefix(comma + 1))
        items.push_back(text.substr(0, comma));
    items.push_back(text);
    return items;
}

}  // namespace engine
