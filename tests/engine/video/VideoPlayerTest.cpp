/*
 * Plays small video files, written by each test, through a VideoPlayer and checks what its texture
 * shows. Decoding runs on a worker, so the tests tick the world until a condition holds instead of
 * counting frames. They cover preparing, looping, stopping at the end, starting on enable, sources
 * that cannot be played, and ending the player while its worker is busy.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <thread>

#include "engine/scene/GameObject.h"
#include "engine/video/VideoPlayer.h"
#include "support/ContentFolder.h"
#include "support/VideoFile.h"
#include "support/WorldFixture.h"

namespace engine {
namespace {

using testing::Rgb;

// The two colours differ by 210 in red and in blue, far more than the 16 per channel that Shows
// allows, so one cannot pass for the other.
constexpr Rgb kRed{230, 20, 20};
constexpr Rgb kBlue{20, 20, 230};

class VideoPlayerTest : public testing::WorldTest {
protected:
    VideoPlayer* MakePlayer(const std::string& url) {
        auto* player = world.CreateGameObject("Tile")->AddComponent<VideoPlayer>();
        // Off before the first tick, so that a test decides itself when to prepare or play.
        player->playOnAwake = false;
        player->url = url;
        player->prepareCompleted.Add([this](VideoPlayer&) { ++prepared; });
        return player;
    }
    // Frames until `done` holds; the worker runs at its own pace, so each frame also gives it a moment.
    bool FramesUntil(const std::function<bool()>& done, double dt = 1.0 / 60) {
        // The limit is real time, so a stuck worker fails the test instead of hanging it. World
        // time still moves by the fixed dt on each tick.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        // The condition is tested first, so no frame runs when it already holds.
        while (!done()) {
            if (std::chrono::steady_clock::now() > deadline) return false;
            world.Tick(dt);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }
    // Looks at the first pixel only, which is enough because each frame is written in one colour.
    // A missing or empty texture counts as not showing it.
    static bool Shows(const VideoPlayer& player, Rgb colour) {
        const auto texture = player.texture();
        if (!texture || texture->rgba().size() < 4) return false;
        const auto& p = texture->rgba();
        const auto near = [](int a, int b) { return std::abs(a - b) <= 16; };
        return near(p[0], colour.r) && near(p[1], colour.g) && near(p[2], colour.b) && p[3] == 255;
    }

    testing::ContentFolder folder;
    int prepared = 0;
};

TEST_F(VideoPlayerTest, ShowsTheFirstFrameWhenPreparedAndLoopsWhilePlaying) {
    // Half a second of red, then half a second of blue.
    const std::string path = folder.path() + "/clip.mp4";
    ASSERT_TRUE(testing::WriteVideo(path, {kRed, kRed, kRed, kRed, kRed, kBlue, kBlue, kBlue, kBlue, kBlue}));
    VideoPlayer* player = MakePlayer("file://" + path);

    player->Prepare();
    EXPECT_FALSE(player->isPrepared());  // told in a later frame, never inside the call
    ASSERT_TRUE(FramesUntil([&] { return player->isPrepared(); }));
    EXPECT_EQ(prepared, 1);
    EXPECT_EQ(player->texture()->width(), 64);
    EXPECT_EQ(player->texture()->height(), 48);
    EXPECT_TRUE(Shows(*player, kRed));
    // Prepared but not playing: the picture stands.
    for (int i = 0; i < 60; ++i)
        world.Tick(1.0 / 60);
    EXPECT_TRUE(Shows(*player, kRed));

    player->Play();
    // Waiting for blue and then for red again proves the loop; red alone could still be the first
    // pass.
    ASSERT_TRUE(FramesUntil([&] { return Shows(*player, kBlue); }));
    ASSERT_TRUE(FramesUntil([&] { return Shows(*player, kRed); }));
    // The clip lasts one second, so time() has to keep counting over the passes rather than start
    // again at 0.
    EXPECT_GE(player->time(), 1.0);  // red again only on the second pass
    EXPECT_TRUE(player->isPlaying());
    EXPECT_EQ(prepared, 1);
    EXPECT_TRUE(log.lines.empty());
}

TEST_F(VideoPlayerTest, WithoutLoopingTheLastFrameStays) {
    const std::string path = folder.path() + "/clip.mp4";
    ASSERT_TRUE(testing::WriteVideo(path, {kRed, kRed, kBlue}));
    VideoPlayer* player = MakePlayer(path);
    player->isLooping = false;
    // Play without a Prepare before it has to prepare the source by itself.
    player->Play();
    ASSERT_TRUE(FramesUntil([&] { return Shows(*player, kBlue); }));
    // The result is left unchecked, since only the picture afterwards matters; the wait just takes
    // the player well past the end of its three frames.
    FramesUntil([&] { return player->time() > 2.0; });
    EXPECT_TRUE(Shows(*player, kBlue));
}

TEST_F(VideoPlayerTest, PlayOnAwakeStartsOnEnableAndDisablingStops) {
    const std::string path = folder.path() + "/clip.mp4";
    ASSERT_TRUE(testing::WriteVideo(path, {kRed, kBlue}));
    GameObject* tile = world.CreateGameObject("Tile");
    // Inactive while the component is added, so the url is set before the player is first enabled.
    // playOnAwake keeps its default here.
    tile->SetActive(false);
    auto* player = tile->AddComponent<VideoPlayer>();
    player->url = path;
    tile->SetActive(true);
    ASSERT_TRUE(FramesUntil([&] { return player->isPlaying(); }));
    tile->SetActive(false);
    // Disabling takes effect within the call; no tick runs before these checks.
    EXPECT_FALSE(player->isPrepared());
    EXPECT_FALSE(player->isPlaying());
}

TEST_F(VideoPlayerTest, ASourceThatCannotBePlayedIsLoggedOnceAndNeverPrepares) {
    folder.Write("garbage.mp4", std::string(4000, 'x'));
    const std::string truncated = folder.path() + "/truncated.mp4";
    ASSERT_TRUE(testing::WriteVideo(truncated, {kRed, kBlue}));
    // Keeps the start of a real video file but not the rest, unlike the garbage file, which is
    // wrong from its first byte.
    std::filesystem::resize_file(truncated, 200);
    for (const std::string& url :
         {folder.path() + "/garbage.mp4", folder.path() + "/missing.mp4", truncated}) {
        SCOPED_TRACE(url);
        // The log and the counter are shared by the three sources, so both start afresh for each.
        log.lines.clear();
        prepared = 0;
        VideoPlayer* player = MakePlayer(url);
        player->Play();
        ASSERT_TRUE(FramesUntil([&] { return !log.lines.empty(); }));
        // The error has already been logged once; these further frames would bring out a second
        // one.
        for (int i = 0; i < 30; ++i)
            world.Tick(1.0 / 60);
        ASSERT_EQ(log.lines.size(), 1u);
        EXPECT_EQ(log.lines[0].level, LogLevel::Error);
        EXPECT_NE(log.lines[0].text.find("VideoPlayer 'Tile': '" + url + "' cannot be played: "),
                  std::string::npos)
            << log.lines[0].text;
        EXPECT_FALSE(player->isPrepared());
        EXPECT_EQ(player->texture(), nullptr);
        EXPECT_EQ(prepared, 0);
        world.Destroy(player->gameObject());
    }
}

TEST_F(VideoPlayerTest, StoppingOrDestroyingWhilePreparingEndsTheWorker) {
    const std::string path = folder.path() + "/clip.mp4";
    ASSERT_TRUE(testing::WriteVideo(path, std::vector<Rgb>(50, kRed)));
    VideoPlayer* player = MakePlayer(path);
    // No tick separates Play from Stop or from the later Destroy, so the worker may be at any
    // stage of its work when it is told to end.
    player->Play();
    player->Stop();
    EXPECT_FALSE(player->isPlaying());
    player->Play();
    world.Destroy(player->gameObject());
    // A completion still waiting from either start would be delivered in this frame and counted.
    world.Tick(1.0 / 60);
    EXPECT_EQ(prepared, 0);
}

}  // namespace
}  // namespace engine
