// The cross-promotion server's answer: the maker's other games that the tiles of a MoreGamePanel show,
// each with its creative (a picture or a looping video) and its store link.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// Where a panel stands; sent with each click.
enum class TypeMoreGamePanel {
    SceneMainHome = 0,
    SceneChoose = 1,
    Pause_SceneLevel = 2,
    EndGame_SceneLevel = 3,
    Reborn_SceneLevel = 4,
};
constexpr auto EnumNames(TypeMoreGamePanel) {
    return std::array{std::pair{TypeMoreGamePanel::SceneMainHome, "SceneMainHome"},
                      std::pair{TypeMoreGamePanel::SceneChoose, "SceneChoose"},
                      std::pair{TypeMoreGamePanel::Pause_SceneLevel, "Pause_SceneLevel"},
                      std::pair{TypeMoreGamePanel::EndGame_SceneLevel, "EndGame_SceneLevel"},
                      std::pair{TypeMoreGamePanel::Reborn_SceneLevel, "Reborn_SceneLevel"}};
}

// How a creative is shown.
enum class CreativeType { Image = 0, Gif = 1, Video = 2 };
constexpr auto EnumNames(CreativeType) {
    return std::array{std::pair{CreativeType::Image, "Image"}, std::pair{CreativeType::Gif, "Gif"},
                      std::pair{CreativeType::Video, "Video"}};
}

// One promoted app.
struct PromotionConfig {
    int Version = 0;  // of the creative: a cached file is used only while its stored version equals it
    int Id = 0;       // part of the picture's cache file name
    std::string PackageName;
    std::string Name;
    std::string Description;
    std::string Icon;
    std::string Bonus;
    int64_t Platform = 0;
    std::string Url;  // the base of the click link
    std::string Creative;
    CreativeType Type = CreativeType::Image;

    const std::string& OpenURL() const { return Url; }
};

// The answer as a whole; only App is read.
struct AppPromotion {
    std::string PackageName;
    std::string Name;
    std::string Description;
    std::string Icon;
    std::string Bonus;
    int64_t Platform = 0;
    std::string Url;
    std::vector<PromotionConfig> App;

    // The answer's JSON text, or nothing (logged) when it is not an object of that form. An app whose
    // PackageName could not name a file (see IsPlainName) or whose Type is unknown is left out, logged.
    static std::optional<AppPromotion> Parse(std::string_view json);
};

// A record of the maker's other services of the same kind; nothing uses it.
struct AppInfo {
    std::string Id;
    std::string AppId;
    std::string PackageName;
    std::string Name;
    std::string Description;
    std::string IconURL;
    int Gold = 0;
    std::string URL;
    std::string Display_App;
    int zOrder = 0;
};

// A text the server sends that may name a file in the cache: letters, digits, '.', '_' and '-' only, not
// empty, and neither "." nor "..".
bool IsPlainName(std::string_view name);
// An address of one of these schemes (any case), followed by "://".
bool HasScheme(std::string_view url, std::initializer_list<std::string_view> schemes);
