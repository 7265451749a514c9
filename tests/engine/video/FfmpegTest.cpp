// FFmpeg is loaded on the first video: a library that is missing, or holds none of its functions, is the
// decoder's error (named), never a crash; the installed one loads.
#include <gtest/gtest.h>

#include "engine/video/Ffmpeg.h"

namespace engine {
namespace {

TEST(Ffmpeg, AMissingLibraryOrFunctionIsNamedInTheError) {
    const struct {
        std::vector<std::string> libraries;
        const char* named;
    } cases[] = {
        {{"libavutil-not-here.so.1"}, "libavutil-not-here.so.1"},
        {{"libm.so.6"}, "no function av_log_set_level"},
    };
    for (const auto& c : cases) {
        std::string error;
        EXPECT_EQ(Ffmpeg::Load(c.libraries, error), nullptr);
        EXPECT_EQ(error.rfind("FFmpeg cannot be loaded: ", 0), 0u) << error;
        EXPECT_NE(error.find(c.named), std::string::npos) << error;
    }
    std::string error;
    const Ffmpeg* installed = Ffmpeg::Get(error);
    ASSERT_NE(installed, nullptr) << error;
    EXPECT_EQ(Ffmpeg::Get(error), installed);
    EXPECT_NE(installed->swsScale, nullptr);
}

}  // namespace
}  // namespace engine
