/*
 * Runs the cross-promotion panel in a test world whose web is a map from URL to answer. A test
 * fills that map, and where needed the stored preferences, the data folder or the forced network
 * state, then builds an inactive panel, activates it and ticks frames. The panel's requests pass
 * through a replaced transport that notes each URL, and its fill event notes the package names
 * drawn. Tests compare those two records with the tiles on screen and the files and preferences
 * left behind. Whatever the panel should find has to be in place before it is activated.
 */
#include <gtest/gtest.h>
#include <stb_image_write.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <thread>

#include "engine/core/DataFolder.h"
#include "engine/core/Random.h"
#include "engine/core/TextFile.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/timer/Timers.h"
#include "game/ui/MoreGamePanel.h"
#include "game/ui/PromoWeb.h"
#include "sdk/links/LinkOpener.h"
#include "sdk/services/RemoteServices.h"
#include "support/ContentFolder.h"
#include "support/GameFixture.h"
#include "support/VideoFile.h"

namespace {

namespace fs = std::filesystem;

// Encodes a 2x2 picture of one opaque colour. The row stride of 8 is 2 pixels of 4 bytes, and the
// callback appends, so the result holds however many pieces the writer hands over.
std::string Png(unsigned char r, unsigned char g, unsigned char b) {
    const unsigned char pixels[] = {r, g, b, 255, r, g, b, 255, r, g, b, 255, r, g, b, 255};
    std::string bytes;
    stbi_write_png_to_func(
        [](void* out, void* data, int size) {
            static_cast<std::string*>(out)->append(static_cast<char*>(data), static_cast<size_t>(size));
        },
        &bytes, 2, 2, 4, pixels, 8);
    return bytes;
}

// The Id is the same for each app, so cached pictures differ by package name alone: com.a is
// stored as "com.a7". The Url already carries a query, which the click test depends on. Type 2
// gives the creative an .mp4 name, other types a .png name.
nlohmann::json App(const std::string& package, int type = 0, int version = 1) {
    return {{"Version", version},
            {"Id", 7},
            {"PackageName", package},
            {"Name", "Game " + package},
            {"Description", "About " + package},
            {"Url", "https://store.example/" + package + "?id=" + package},
            {"Creative", "http://creatives.example/" + package + (type == 2 ? ".mp4" : ".png")},
            {"Type", type}};
}

std::string Answer(const std::vector<nlohmann::json>& apps) {
    return nlohmann::json{{"PackageName", "com.example.runner"}, {"App", apps}}.dump();
}

// Made before the world, which reads its content folder.
struct PromoFolders {
    engine::testing::ContentFolder content, data;
};

// Bases are constructed in the order listed, so PromoFolders must stay ahead of GameTest, whose
// constructor argument is taken from it. The folders also outlive the world, because bases are
// destroyed in reverse.
class MoreGamePanelTest : protected PromoFolders, public game::testing::GameTest {
protected:
    MoreGamePanelTest() : GameTest(content.path()) {
        content.Write("config/build.json", R"({"package_name": "com.example.runner"})");
        engine::DataFolder::SetPersistent(data.Path());
        world.Get<sdk::RemoteServices>().SetAddress("http://promo.test");
        // The answer is looked up and copied when the request is made, then delivered by a
        // zero-delay timer, so the caller gets it after its request call has returned. A URL that
        // is not in the map yields status 0 and "refused", like a server that cannot be reached.
        PromoWeb::SetTransport([this](const std::string& url, PromoWeb::Done done) {
            requests.push_back(url);
            const auto it = web.find(url);
            const PromoAnswer answer = it != web.end() ? it->second : PromoAnswer{0, "refused", {}};
            engine::Timers::Once(
                0, [done, answer] { done(answer); }, engine::TimeKind::Real);
        });
        MoreGamePanel::onFill.Add([this](const std::vector<std::string>& tiles) { fills.push_back(tiles); });
    }

    // A panel of `count` tiles, each a content object with its creative and name.
    MoreGamePanel* MakePanel(int count = 3) {
        engine::GameObject* object = world.CreateGameObject("Promo");
        // Stays inactive while tiles are attached and fields set; each test activates the panel
        // itself once its answers are ready.
        object->SetActive(false);
        auto* panel = object->AddComponent<MoreGamePanel>();
        // Seconds between redraws. The test that waits for six fills counts on this value.
        panel->timeToLoadPromo = 10;
        for (int i = 0; i < count; ++i) {
            engine::GameObject* tile = world.CreateGameObject("Tile" + std::to_string(i));
            tile->transform()->SetParent(object->transform());
            engine::GameObject* card = world.CreateGameObject("Card");
            card->transform()->SetParent(tile->transform());
            auto* item = tile->AddComponent<AppInfoItem>();
            item->gAds = card;
            item->Icon = card->AddComponent<engine::RawImage>();
            engine::GameObject* name = world.CreateGameObject("Name");
            name->transform()->SetParent(card->transform());
            item->Name = name->AddComponent<engine::Text>();
            panel->listGames.push_back(item);
        }
        return panel;
    }
    // Has to equal the panel's request character for character, since it serves as a key of the
    // map. The package name in it is the one the constructor writes to build.json.
    std::string ApiUrl() const {
        return PromoWeb::ServicesAddress() + "/api/cross_promotion?PackageName=com.example.runner&Platform=0";
    }
    // Replaces an earlier answer for the same URL, so a test can change what the web holds between
    // runs.
    void Serve(const std::string& url, std::string body, int status = 200) {
        web[url] = {status, {}, std::move(body)};
    }
    // Pictures are registered for type 0 apps alone; the creative of another type is refused
    // unless the test serves it.
    void ServeApps(const std::vector<nlohmann::json>& apps) {
        Serve(ApiUrl(), Answer(apps));
        for (const auto& app : apps)
            if (app["Type"] == 0) Serve(app["Creative"], Png(200, 40, 40));
    }
    // Frames until `done`, giving the decoding workers a moment each frame.
    bool FramesUntil(const std::function<bool()>& done) {
        // The limit is wall-clock time, not a number of frames, because decoding on worker threads
        // does not keep pace with ticks. Running out of time returns false, which the callers turn
        // into a test failure.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (!done()) {
            if (std::chrono::steady_clock::now() > deadline) return false;
            world.Tick(1.0 / 60);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }
    // A tile counts when both its own object and its card are active, as a tile can be on while
    // its card is still off. The order of listGames is kept.
    static std::vector<AppInfoItem*> Shown(const MoreGamePanel& panel) {
        std::vector<AppInfoItem*> shown;
        for (const auto& tile : panel.listGames)
            if (tile->gameObject()->activeSelf() && tile->gAds->activeSelf()) shown.push_back(tile.get());
        return shown;
    }
    // The count must match exactly, so a surplus tile fails as well as a missing one, and each
    // shown tile must have reached Playing.
    static bool AllShowing(const MoreGamePanel& panel, size_t count) {
        const auto shown = Shown(panel);
        return shown.size() == count && std::ranges::all_of(shown, [](AppInfoItem* t) {
                   return t->nowState == AppInfoItem::State::Playing;
               });
    }
    // A fresh run of the game on the same data folder: the answer of the last one is forgotten.
    void NewRun() {
        // The answer is held in a static member that outlives any panel, so without this reset the
        // next panel would not ask again. The web map, the preferences and the cached files are
        // left alone, as they would be across a restart.
        MoreGamePanel::data.reset();
        requests.clear();
        fills.clear();
    }

    std::map<std::string, PromoAnswer> web;
    std::vector<std::string> requests;
    // One entry per fill. No entry means the panel never filled, while an empty entry means it
    // filled and found no app to show.
    std::vector<std::vector<std::string>> fills;
};

TEST_F(MoreGamePanelTest, OfflineWithNothingCachedShowsNoTile) {
    engine::Reachability::SetForced(engine::NetworkReachability::NotReachable);
    // Served although nothing should ask for it, so that the empty request list comes from being
    // offline and not from a lack of answers.
    ServeApps({App("com.a"), App("com.b")});
    MoreGamePanel* panel = MakePanel();
    panel->gameObject()->SetActive(true);
    Frames(30);
    EXPECT_TRUE(requests.empty());
    EXPECT_TRUE(fills.empty());
    for (const auto& tile : panel->listGames)
        EXPECT_FALSE(tile->gameObject()->activeSelf());
}

TEST_F(MoreGamePanelTest, OfflineTheCachedAnswerFillsTheTiles) {
    engine::PlayerPrefs::SetString(MoreGamePanel::ZorvikPromoJsonCacheKey, Answer({App("com.a")}));
    engine::Reachability::SetForced(engine::NetworkReachability::NotReachable);
    // The forced network state does not touch the test transport, so the picture, which is not in
    // the fresh data folder, can still be fetched from here.
    Serve("http://creatives.example/com.a.png", Png(1, 2, 3));
    MoreGamePanel* panel = MakePanel();
    panel->gameObject()->SetActive(true);
    ASSERT_TRUE(FramesUntil([&] { return AllShowing(*panel, 1); }));
    EXPECT_EQ(fills, (std::vector<std::vector<std::string>>{{"com.a"}}));
    EXPECT_EQ(Shown(*panel)[0]->Name->text, "Game com.a");
}

TEST_F(MoreGamePanelTest, InstalledAppsGetNoTile) {
    content.Write("config/apps.json", R"({"installed": ["com.a", "com.b"]})");
    ServeApps({App("com.a"), App("com.b")});
    MoreGamePanel* panel = MakePanel();
    panel->gameObject()->SetActive(true);
    Frames(30);
    // A single fill with no names: the answer arrived, and both apps were dropped as installed.
    EXPECT_EQ(fills, (std::vector<std::vector<std::string>>{{}}));
    for (const auto& tile : panel->listGames)
        EXPECT_FALSE(tile->gameObject()->activeSelf());
}

TEST_F(MoreGamePanelTest, ThreeTilesTakeThreeDistinctAppsOfFiveAndRedrawWhileShown) {
    // A sorted set, which std::ranges::includes needs further down.
    const std::set<std::string> all = {"com.a", "com.b", "com.c", "com.d", "com.e"};
    std::vector<nlohmann::json> apps;
    for (const auto& p : all)
        apps.push_back(App(p));
    ServeApps(apps);
    MoreGamePanel* panel = MakePanel();
    panel->gameObject()->SetActive(true);
    ASSERT_TRUE(FramesUntil([&] { return AllShowing(*panel, 3); }));
    EXPECT_EQ(requests.front(), ApiUrl());
    // The panel draws again every 10 s of real time: each fill distinct, and not always the same three.
    std::set<std::set<std::string>> draws;
    // At 0.25 s a tick, 10 s pass in 40 ticks, so five redraws after the first fill take about
    // 200. The frame limit stops the loop if the redraws never come.
    while (fills.size() < 6) {
        world.Tick(0.25);
        ASSERT_LT(world.time().frameCount, 10000);
    }
    for (const auto& fill : fills) {
        const std::set<std::string> distinct(fill.begin(), fill.end());
        EXPECT_EQ(distinct.size(), 3u);
        EXPECT_TRUE(std::ranges::includes(all, distinct));
        // Sets ignore order, so the same three apps on different tiles count as one draw. Five
        // apps allow ten different threes.
        draws.insert(distinct);
    }
    EXPECT_GT(draws.size(), 1u);
    EXPECT_EQ(std::ranges::count(requests, ApiUrl()), 1);  // the answer of the run is kept
}

TEST_F(MoreGamePanelTest, ACreativeIsDownloadedOncePerVersionAndReadFromTheCacheMeanwhile) {
    const std::string creative = "http://creatives.example/com.a.png";
    // The cached picture is named by package and Id without an extension: "com.a" and 7.
    const fs::path file = data.Path() / "AppPromotion" / "Image" / "com.a7";
    // Plays one run with the given version and picture, and returns the red value of the first
    // pixel shown: 200 for the red picture, 0 for the blue one. Having no pixels gives -1, so it
    // cannot pass for blue. Request counts read after a run cover that run alone, because NewRun
    // clears the list first.
    const auto run = [&](int version, const std::string& png) {
        NewRun();
        Serve(ApiUrl(), Answer({App("com.a", 0, version)}));
        Serve(creative, png);
        MoreGamePanel* panel = MakePanel(1);
        panel->gameObject()->SetActive(true);
        EXPECT_TRUE(FramesUntil([&] { return AllShowing(*panel, 1); }));
        const auto pixels = panel->listGames[0]->Icon->pixels;
        world.Destroy(panel->gameObject());
        world.Tick(1.0 / 60);
        return pixels ? static_cast<int>(pixels->rgba()[0]) : -1;
    };
    const std::string red = Png(200, 0, 0), blue = Png(0, 0, 200);
    const auto cached = [&] {
        std::string bytes, error;
        engine::ReadTextFile(file.string(), bytes, error);
        return bytes;
    };

    EXPECT_EQ(run(1, red), 200);
    EXPECT_EQ(std::ranges::count(requests, creative), 1);
    EXPECT_EQ(cached(), red);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("ZorvikPromoVersion_com.a"), 1);

    // The same version: the server's new picture is not fetched, the cached one is shown.
    EXPECT_EQ(run(1, blue), 200);
    EXPECT_EQ(std::ranges::count(requests, creative), 0);

    // One version more: fetched again and the cache replaced.
    EXPECT_EQ(run(2, blue), 0);
    EXPECT_EQ(std::ranges::count(requests, creative), 1);
    EXPECT_EQ(cached(), blue);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("ZorvikPromoVersion_com.a"), 2);
}

TEST_F(MoreGamePanelTest, AClickOpensTheStoreLinkWithItsFourParameters) {
    std::vector<std::pair<std::string, bool>> opened;
    world.Get<sdk::LinkOpener>().linkOpened.Add(
        [&](const std::string& url, bool ok) { opened.emplace_back(url, ok); });
    nlohmann::json bad = App("com.bad");
    bad["Url"] = "javascript:alert(1)?x=1";
    ServeApps({App("com.a"), bad});
    MoreGamePanel* panel = MakePanel(2);
    panel->gameObject()->SetActive(true);
    ASSERT_TRUE(FramesUntil([&] { return AllShowing(*panel, 2); }));
    for (const auto& tile : panel->listGames)
        tile->OnOpenButtonClick();
    ASSERT_EQ(opened.size(), 2u);
    // Tiles may take the apps in either order. Sorting puts "https" before "javascript", which
    // fixes the indices checked below.
    std::sort(opened.begin(), opened.end());
    // The link keeps its own id parameter, and c, af_adset and af_ad are joined with "&" because a
    // "?" is already there.
    EXPECT_EQ(opened[0], std::pair(std::string("https://store.example/com.a?id=com.a&c=com.example.runner"
                                               "&af_adset=EndGame_SceneLevel&af_ad=Image"),
                                   true));
    EXPECT_FALSE(opened[1].second) << opened[1].first;  // not a web or store link
}

TEST_F(MoreGamePanelTest, AnAppWhosePackageNameIsNoPlainNameIsSkipped) {
    std::vector<nlohmann::json> apps = {App("com.good")};
    // Parent and current folder names, both kinds of separator and the empty name: each would be
    // unfit as part of a cache file name.
    for (const char* name : {"../x", "..", ".", "a/b", "", "com.x\\y"})
        apps.push_back(App(name));
    ServeApps(apps);
    MoreGamePanel* panel = MakePanel();
    panel->gameObject()->SetActive(true);
    ASSERT_TRUE(FramesUntil([&] { return AllShowing(*panel, 1); }));
    EXPECT_EQ(fills, (std::vector<std::vector<std::string>>{{"com.good"}}));
    EXPECT_TRUE(log.Contains("PackageName '../x' is not a plain name"));
    EXPECT_TRUE(log.Contains("PackageName 'a/b' is not a plain name"));
    // Joined to the Image folder, "../x" with Id 7 would resolve to AppPromotion/x7, one level
    // above the pictures.
    EXPECT_FALSE(fs::exists(data.Path() / "AppPromotion" / "x7"));
}

TEST_F(MoreGamePanelTest, AFailedOrDamagedAnswerKeepsTheCachedOne) {
    const std::string good = Answer({App("com.a")});
    // In turn: text that does not parse, valid JSON that is not an object, an error status with a
    // good body, and no connection. The third body equals the cached answer, so the preference
    // check cannot tell whether it was accepted; the empty fills can.
    for (const PromoAnswer& answer : {PromoAnswer{200, {}, "{not json"}, PromoAnswer{200, {}, "[1, 2]"},
                                      PromoAnswer{500, {}, good}, PromoAnswer{0, "refused", {}}}) {
        SCOPED_TRACE(answer.body + " " + std::to_string(answer.status));
        NewRun();
        engine::PlayerPrefs::SetString(MoreGamePanel::ZorvikPromoJsonCacheKey, good);
        web[ApiUrl()] = answer;
        MoreGamePanel* panel = MakePanel();
        panel->gameObject()->SetActive(true);
        Frames(10);
        // Exactly one request: within these frames the panel neither repeats the failed one nor
        // fetches a creative.
        EXPECT_EQ(requests, std::vector<std::string>{ApiUrl()});
        EXPECT_EQ(engine::PlayerPrefs::GetString(MoreGamePanel::ZorvikPromoJsonCacheKey), good);
        EXPECT_TRUE(fills.empty());
        world.Destroy(panel->gameObject());
    }
}

TEST_F(MoreGamePanelTest, ABrokenPictureIsLoggedAndGivesNoTile) {
    ServeApps({App("com.a")});
    // Must follow ServeApps, which registers a valid picture under the same URL.
    Serve("http://creatives.example/com.a.png", "<html>gone</html>");
    MoreGamePanel* panel = MakePanel(1);
    panel->gameObject()->SetActive(true);
    ASSERT_TRUE(FramesUntil([&] { return log.Contains("File load error."); }));
    AppInfoItem& tile = *panel->listGames[0];
    EXPECT_FALSE(tile.gAds->activeSelf());
    EXPECT_EQ(tile.nowState, AppInfoItem::State::None);  // a later fill tries again
    // The damaged bytes must not stay in the cache, where a later run would find them under the
    // current version.
    EXPECT_FALSE(fs::exists(data.Path() / "AppPromotion" / "Image" / "com.a7"));
}

TEST_F(MoreGamePanelTest, AVideoCreativePlaysFromTheCacheWhenItsVersionHolds) {
    // Cached videos are named by package and extension, without the Id that picture files carry.
    const fs::path folder = data.Path() / "AppPromotion" / "Video";
    fs::create_directories(folder);
    ASSERT_TRUE(engine::testing::WriteVideo((folder / "com.v.mp4").string(), {{30, 200, 30}, {30, 200, 30}}));
    // Equals the version in the answer below, which makes the file count as current. The creative
    // is not served, so a download attempt would be refused and the tile would not show.
    engine::PlayerPrefs::SetInt("ZorvikPromoVersion_com.v", 3);
    Serve(ApiUrl(), Answer({App("com.v", 2, 3)}));
    MoreGamePanel* panel = MakePanel(1);
    panel->gameObject()->SetActive(true);
    ASSERT_TRUE(FramesUntil([&] { return AllShowing(*panel, 1); }));
    AppInfoItem& tile = *panel->listGames[0];
    EXPECT_TRUE(tile.videoPlayer->isPlaying());
    ASSERT_NE(tile.Icon->pixels, nullptr);
    // The icon shares the player's own texture and does not hold a copy of a frame.
    EXPECT_EQ(tile.Icon->pixels, tile.videoPlayer->texture());
    // The tolerance allows for colour shifts from video encoding.
    EXPECT_NEAR(tile.Icon->pixels->rgba()[1], 200, 16);
    EXPECT_EQ(std::ranges::count(requests, "http://creatives.example/com.v.mp4"), 0);
}

}  // namespace
