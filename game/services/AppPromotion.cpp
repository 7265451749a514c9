/*
 * Parses the cross-promotion answer into plain structs and provides the text checks for names and
 * links that come with it. Parse rejects the whole answer only when its outer form is wrong;
 * inside the list, ReadApp drops a bad app and keeps the others. Read makes single fields
 * tolerant, so a missing or mistyped value becomes a default instead of an exception. IsPlainName
 * guards the names from which cache files are made.
 */
#include "game/services/AppPromotion.h"

#include <algorithm>
#include <cctype>
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/data/EnumNames.h"

namespace {

// A field of the expected kind, else the type's default: the server leaves out what an app lacks.
template <class T>
T Read(const nlohmann::json& object, const char* key) {
    // On a value that is not an object, find returns end() as well, so that case also gives the
    // default.
    const auto it = object.find(key);
    if (it == object.end()) return T{};
    if constexpr (std::is_same_v<T, std::string>) {
        return it->is_string() ? it->template get<std::string>() : T{};
    } else {
        // Only JSON integers count: 3 is read as 3, while 3.0, "3" and null all give 0.
        return it->is_number_integer() ? it->template get<T>() : T{};
    }
}

// The index serves only the log lines, which must identify an app even when its PackageName is
// missing or unusable.
std::optional<PromotionConfig> ReadApp(const nlohmann::json& app, size_t index) {
    const std::string where = "Cross promotion: app " + std::to_string(index);
    if (!app.is_object()) {
        engine::Log::Error(where + " is not an object; skipped");
        return std::nullopt;
    }
    PromotionConfig config;
    config.Version = Read<int>(app, "Version");
    config.Id = Read<int>(app, "Id");
    config.PackageName = Read<std::string>(app, "PackageName");
    config.Name = Read<std::string>(app, "Name");
    config.Description = Read<std::string>(app, "Description");
    config.Icon = Read<std::string>(app, "Icon");
    config.Bonus = Read<std::string>(app, "Bonus");
    config.Platform = Read<int64_t>(app, "Platform");
    config.Url = Read<std::string>(app, "Url");
    config.Creative = Read<std::string>(app, "Creative");
    // The cache's file names are made of PackageName and Id; anything else could leave the folder.
    if (!IsPlainName(config.PackageName) || !IsPlainName(config.PackageName + std::to_string(config.Id))) {
        engine::Log::Error(where + ": PackageName '" + config.PackageName +
                           "' is not a plain name (letters, digits, '.', '_', '-'); skipped");
        return std::nullopt;
    }
    const int type = Read<int>(app, "Type");
    // The cast is valid for any int because the enum's underlying type is int, so the lookup
    // decides whether the value is known. A missing Type reads as 0 and becomes Image; a Type of 7
    // has no name and the app is skipped.
    const auto known = engine::EnumName(static_cast<CreativeType>(type));
    if (!known) {
        engine::Log::Error(where + " (" + config.PackageName + "): creative Type " + std::to_string(type) +
                           " is unknown; skipped");
        return std::nullopt;
    }
    config.Type = static_cast<CreativeType>(type);
    return config;
}

}  // namespace

std::optional<AppPromotion> AppPromotion::Parse(std::string_view json) {
    // With exceptions turned off, malformed text yields a discarded value, which is not an object
    // and so fails the next check.
    const nlohmann::json doc = nlohmann::json::parse(json, nullptr, false);
    // contains() must come first, because operator[] on a const object requires the key to exist.
    // A missing or null App is accepted and gives an empty list; an App that is a string or an
    // object rejects the answer.
    if (!doc.is_object() || (doc.contains("App") && !doc["App"].is_array() && !doc["App"].is_null())) {
        engine::Log::Error("Cross promotion: the answer is not an object with an array App; it is not used");
        return std::nullopt;
    }
    AppPromotion promotion;
    promotion.PackageName = Read<std::string>(doc, "PackageName");
    promotion.Name = Read<std::string>(doc, "Name");
    promotion.Description = Read<std::string>(doc, "Description");
    promotion.Icon = Read<std::string>(doc, "Icon");
    promotion.Bonus = Read<std::string>(doc, "Bonus");
    promotion.Platform = Read<int64_t>(doc, "Platform");
    promotion.Url = Read<std::string>(doc, "Url");
    if (doc.contains("App") && doc["App"].is_array()) {
        const nlohmann::json& apps = doc["App"];
        for (size_t i = 0; i < apps.size(); ++i)
            if (auto app = ReadApp(apps[i], i)) promotion.App.push_back(std::move(*app));
    }
    return promotion;
}

bool IsPlainName(std::string_view name) {
    // Both dot names would pass the character test below, yet they mean the folder itself and its
    // parent.
    if (name.empty() || name == "." || name == "..") return false;
    // The cast to unsigned char is needed because isalnum is undefined for negative values, which
    // bytes of non-ASCII text can be where char is signed.
    return std::ranges::all_of(name, [](char c) {
        return std::isalnum(static_cast<unsigned char>(c)) || c == '.' || c == '_' || c == '-';
    });
}

bool HasScheme(std::string_view url, std::initializer_list<std::string_view> schemes) {
    const size_t colon = url.find("://");
    if (colon == std::string_view::npos) return false;
    const std::string_view scheme = url.substr(0, colon);
    return std::ranges::any_of(schemes, [&](std::string_view s) {
        return s.size() == scheme.size() && std::ranges::equal(s, scheme, [](char a, char b) {
                   return std::tolower(static_cast<unsigned char>(a)) ==
                          std::tolower(static_cast<unsigned char>(b));
               });
    });
}
