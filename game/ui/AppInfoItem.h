// One cross-promotion tile: a promoted app's name, description and creative (a picture or a looping
// video), the creative downloaded once and kept in a file cache by version, and a tap that opens the
// app's store link with attribution parameters.
#pragma once

#include <array>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>

#include "engine/core/Event.h"
#include "engine/data/FieldsFwd.h"
#include "engine/object/Ref.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/sequence/Coroutine.h"
#include "engine/ui/Graphic.h"
#include "engine/video/VideoPlayer.h"
#include "game/services/AppPromotion.h"

class AppInfoItem : public engine::Component {
public:
    enum class State { None = 0, Loading = 1, Playing = 2 };
    friend constexpr auto EnumNames(State) {
        return std::array{std::pair{State::None, "None"}, std::pair{State::Loading, "Loading"},
                          std::pair{State::Playing, "Playing"}};
    }

    // "ZorvikPromoVersion_" + PackageName: the Version of the creative cached for an app.
    static constexpr const char* kVersionKeyPrefix = "ZorvikPromoVersion_";

    // The tile's content, hidden until a creative is ready.
    engine::Ref<engine::GameObject> gAds;
    // Shows the creative; the raw image on the tile's own object when not set.
    engine::Ref<engine::RawImage> Icon;
    engine::Ref<engine::Text> Name;
    // Optional.
    engine::Ref<engine::Text> Des;
    std::optional<PromotionConfig> config;
    // The tile's player; one is added when the tile has none.
    engine::Ref<engine::VideoPlayer> videoPlayer;
    TypeMoreGamePanel typeMoreGamePanel = TypeMoreGamePanel::EndGame_SceneLevel;
    State nowState = State::None;

    void Awake() override;
    void OnEnable() override { LoadData(); }

    // Shows the app from now on: everything hidden until its creative is ready, then LoadData.
    void LoadInfo(const PromotionConfig& info, TypeMoreGamePanel _typeMoreGamePanel);
    // Starts showing the creative when there is an app, nothing under way yet and the tile is active.
    void LoadData();
    // The tile's button: opens config.Url + "&c={identity}&af_adset={panel}&af_ad={creative}".
    void OnOpenButtonClick();

    // The stored Version of the app's cached creative; setting it stores at once.
    int Version() const;
    void SetVersion(int version) const;

    // Where the creatives are kept: <data folder>/AppPromotion/Image and .../Video.
    static std::filesystem::path ImageFolder();
    static std::filesystem::path VideoFolder();
    // The click link for an app in a panel of that type.
    static std::string ClickLink(const PromotionConfig& app, TypeMoreGamePanel panel);

    static void BindFields(engine::Fields<AppInfoItem>& f);

private:
    engine::Coroutine LoadImage();
    engine::Coroutine PlayVideo();
    void OnVideoReady(engine::VideoPlayer& vp);
    // Shows a creative's picture: the content, the texts and the icon, white.
    void ShowContent(std::shared_ptr<const engine::Texture> picture);
    void SetShown(bool shown);

    engine::EventHandle videoReady_;
};
