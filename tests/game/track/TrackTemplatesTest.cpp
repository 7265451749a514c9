#include <gtest/gtest.h>

#include <filesystem>

#include "game/track/TrackTestSupport.h"

namespace {

// Every track template loads, wakes and plays a second and a half with a runner coming by, without one log
// line: its fields, tags, clips, animation controllers and look children are all what its scripts need.
TEST(TrackTemplates, EveryTemplateLoadsAndRunsQuietly) {
    const std::filesystem::path folder = RUNNER_SOURCE_DIR "/content/resources/Track";
    int count = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        const std::string path = "Track/" + entry.path().stem().string();
        class Run : public game::testing::TrackTest {
        public:
            void TestBody() override {}
            void Play(const std::string& templatePath) {
                MakeRunner({0, 0, -30});
                Spawn(templatePath, {0, 0, 0});
                for (int i = 0; i < 30; ++i)
                    RunnerTo({0, 0, -30.0f + static_cast<float>(i) * 2});
                for (const auto& line : log.lines)
                    ADD_FAILURE() << templatePath << ": " << line.text;
            }
        } run;
        run.Play(path);
        ++count;
    }
    EXPECT_GT(count, 0) << folder;
}

}  // namespace
