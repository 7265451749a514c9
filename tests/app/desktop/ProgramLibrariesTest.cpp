// The program maps only the libraries every run needs before main: FFmpeg's (and the many it pulls in)
// are loaded when the first video plays, so they are not among the program's own.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

namespace {

TEST(ProgramLibraries, FfmpegIsNotLoadedWithTheProgram) {
    // The dynamic loader lists what it would load, as ldd does, and runs nothing.
    std::FILE* out = popen("LD_TRACE_LOADED_OBJECTS=1 '" RUNNER_PROGRAM "'", "r");
    ASSERT_NE(out, nullptr);
    std::string listed;
    char buffer[4096];
    for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, out)) > 0;)
        listed.append(buffer, n);
    EXPECT_EQ(pclose(out), 0);
    ASSERT_NE(listed.find("libc.so"), std::string::npos) << listed;
    for (const char* library : {"libavformat", "libavcodec", "libswscale", "libavutil"})
        EXPECT_EQ(listed.find(library), std::string::npos) << library << " in\n" << listed;
}

}  // namespace
