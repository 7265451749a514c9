// The README's pictures are what the program draws now, pixel for pixel: each moment of
// docs/pictures/moments.txt rendered with docs/pictures/level1.script and compared with its docs/ file.
// A picture that differs is written to the build tree, so that it can be looked at and, when the change
// is meant, the README's pictures made again with docs/pictures/make.sh.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/desktop/ProgramFixture.h"

namespace desktop {
namespace {

using testing::LoadPicture;
using testing::Picture;

const std::filesystem::path kDocs = std::filesystem::path(RUNNER_SOURCE_DIR) / "docs";

struct Moment {
    std::string file;
    double seconds = 0;
};

std::vector<Moment> ReadMoments() {
    std::vector<Moment> moments;
    std::ifstream in(kDocs / "pictures" / "moments.txt");
    for (std::string line; std::getline(in, line);) {
        if (line.empty() || line[0] == '#') continue;
        Moment m;
        std::istringstream(line) >> m.file >> m.seconds;
        moments.push_back(m);
    }
    return moments;
}

size_t DifferingPixels(const Picture& a, const Picture& b) {
    size_t differing = 0;
    for (size_t i = 0; i + 2 < a.rgb.size(); i += 3)
        if (a.rgb[i] != b.rgb[i] || a.rgb[i + 1] != b.rgb[i + 1] || a.rgb[i + 2] != b.rgb[i + 2]) ++differing;
    return differing;
}

class ReadmePicturesTest : public testing::ProgramFixture {};

TEST_F(ReadmePicturesTest, EachPictureIsWhatTheProgramDrawsNow) {
    const std::vector<Moment> moments = ReadMoments();
    ASSERT_FALSE(moments.empty()) << "no moments in docs/pictures/moments.txt";
    const std::string extra = "--script '" + (kDocs / "pictures" / "level1.script").string() + "'";
    const std::filesystem::path drawn = std::filesystem::path(RUNNER_BINARY_DIR) / "readme-pictures";
    for (const Moment& m : moments) {
        SCOPED_TRACE(m.file);
        std::filesystem::remove_all(folder / "data");
        ASSERT_EQ(Run(m.seconds, extra, m.file), 0) << "see " << (folder / "log.txt");
        const Picture now = LoadPicture(folder / m.file), readme = LoadPicture(kDocs / m.file);
        ASSERT_FALSE(now.rgb.empty());
        ASSERT_FALSE(readme.rgb.empty()) << "no picture at " << (kDocs / m.file);
        const bool same = now.width == readme.width && now.height == readme.height && now.rgb == readme.rgb;
        if (same) continue;
        std::filesystem::create_directories(drawn);
        std::filesystem::copy_file(folder / m.file, drawn / m.file,
                                   std::filesystem::copy_options::overwrite_existing);
        ADD_FAILURE()
            << "docs/" << m.file << " is not what the program draws at " << m.seconds << " s (" << now.width
            << "x" << now.height << " against " << readme.width << "x" << readme.height
            << (now.width == readme.width && now.height == readme.height
                    ? ", " + std::to_string(DifferingPixels(now, readme)) + " pixels differ"
                    : std::string())
            << "); it draws " << (drawn / m.file)
            << ". When the change is meant, docs/pictures/make.sh makes the README's pictures again.";
    }
}

}  // namespace
}  // namespace desktop
