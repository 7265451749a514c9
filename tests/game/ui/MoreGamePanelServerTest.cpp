// The cross-promotion against the local services server, started here on a free loopback port with its
// sample data: five promoted games, pictures and videos made at its start.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <set>
#include <thread>

#include "engine/core/DataFolder.h"
#include "engine/prefs/PlayerPrefs.h"
#include "game/ui/MoreGamePanel.h"
#include "support/ContentFolder.h"
#include "support/GameFixture.h"
#include "tools/services/Server.h"

namespace {

namespace fs = std::filesystem;

// Made before the world, which reads its content folder.
struct PromoFolders {
    // The world reads its configuration from content; data takes what the game saves, so a run
    // neither finds nor leaves files elsewhere.
    engine::testing::ContentFolder content, data;
};

// Connects a promotion panel to a real HTTP server running inside the test. PromoFolders is the
// first base, so its folders exist before GameTest builds the world from one of them. The
// constructor starts the server and writes its address into the configuration; a test then builds
// a panel, activates it and runs frames until the downloads have had their effect. The server is a
// member of this class and is therefore destroyed before the world in the base.
class MoreGamePanelServerTest : protected PromoFolders, public game::testing::GameTest {
protected:
    MoreGamePanelServerTest() : GameTest(content.path()) {
        std::string error;
        // Port 0 asks for a free port. The address is known only after this call, so the service
        // configuration is written afterwards.
        port = server.Start(0, error);
        // The game's own package name, which the first test expects to be left out of the tiles.
        content.Write("config/build.json", R"({"package_name": "com.zorvik.threelanerunner"})");
        content.Write("config/services.json", R"({"address": ")" + server.BaseUrl() + R"("})");
        engine::DataFolder::SetPersistent(data.Path());
        MoreGamePanel::onFill.Add([this](const std::vector<std::string>& tiles) { fills.push_back(tiles); });
    }

    MoreGamePanel* MakePanel() {
        engine::GameObject* object = world.CreateGameObject("Promo");
        // Kept inactive while its tiles are put together, so the panel starts only when a test
        // activates it, with its list complete.
        object->SetActive(false);
        auto* panel = object->AddComponent<MoreGamePanel>();
        for (int i = 0; i < 3; ++i) {
            engine::GameObject* tile = world.CreateGameObject("Tile" + std::to_string(i));
            tile->transform()->SetParent(object->transform());
            engine::GameObject* card = world.CreateGameObject("Card");
            card->transform()->SetParent(tile->transform());
            auto* item = tile->AddComponent<AppInfoItem>();
            item->gAds = card;
            item->Icon = card->AddComponent<engine::RawImage>();
            panel->listGames.push_back(item);
        }
        return panel;
    }
    // Downloads take real time, not game time, so the limit is 30 seconds on the steady clock. The
    // short sleep between frames leaves the server time to answer. Returns false when the limit
    // passes.
    bool FramesUntil(const std::function<bool()>& done) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (!done()) {
            if (std::chrono::steady_clock::now() > deadline) return false;
            world.Tick(1.0 / 60);
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return true;
    }

    services::Server server;
    int port = 0;
    std::vector<std::vector<std::string>> fills;
};

TEST_F(MoreGamePanelServerTest, ThreeOfTheFiveGamesShowTheirPicturesAndVideosAndAreCached) {
    // ASSERT macros cannot be used in a constructor, so a server that failed to start is caught
    // here.
    ASSERT_GT(port, 0);
    MoreGamePanel* panel = MakePanel();
    panel->gameObject()->SetActive(true);
    const auto showing = [&] {
        return std::ranges::all_of(panel->listGames, [](const engine::Ref<AppInfoItem>& t) {
            return t->nowState == AppInfoItem::State::Playing && t->Icon->pixels != nullptr;
        });
    };
    ASSERT_TRUE(FramesUntil(showing));
    ASSERT_EQ(fills.size(), 1u);
    const std::set<std::string> distinct(fills[0].begin(), fills[0].end());
    // A set drops duplicates, so three entries mean that no game fills two tiles.
    EXPECT_EQ(distinct.size(), 3u);
    EXPECT_FALSE(distinct.contains("com.zorvik.threelanerunner"));
    // The tiles share one request for the list.
    EXPECT_EQ(server.Requests("/api/cross_promotion"), 1);
    // Every creative shown is kept for the next run under its app's name, with its version.
    for (const auto& tile : panel->listGames) {
        const PromotionConfig& app = *tile->config;
        // Videos are stored under the package name with .mp4, pictures under the package name
        // followed by the app's id, without an extension.
        const fs::path file = app.Type == CreativeType::Video
                                  ? AppInfoItem::VideoFolder() / (app.PackageName + ".mp4")
                                  : AppInfoItem::ImageFolder() / (app.PackageName + std::to_string(app.Id));
        // A picture or video may be on screen before its file is written, so both the file and its
        // version are waited for.
        ASSERT_TRUE(FramesUntil([&] { return fs::exists(file); })) << file;
        EXPECT_TRUE(FramesUntil([&] { return tile->Version() == app.Version; })) << app.PackageName;
    }
}

TEST_F(MoreGamePanelServerTest, AGarbageAnswerIsNotCachedAndTheFramesGoOn) {
    ASSERT_GT(port, 0);
    // An earlier answer is placed in the cache, to show that a bad one does not overwrite it.
    engine::PlayerPrefs::SetString(MoreGamePanel::ZorvikPromoJsonCacheKey, R"({"App": []})");
    // The fault must be in place before the panel is activated, since that sends the request.
    server.SetFault("/api/cross_promotion", services::Fault::Garbage);
    MoreGamePanel* panel = MakePanel();
    panel->gameObject()->SetActive(true);
    const int64_t before = world.time().frameCount;
    ASSERT_TRUE(FramesUntil([&] { return log.Contains("Cross promotion: the answer is not an object"); }));
    EXPECT_GT(world.time().frameCount, before + 1);  // the request never held a frame up
    EXPECT_EQ(engine::PlayerPrefs::GetString(MoreGamePanel::ZorvikPromoJsonCacheKey), R"({"App": []})");
    // The cached list holds no apps, so there is nothing to fill the tiles with either.
    EXPECT_TRUE(fills.empty());
}

}  // namespace
