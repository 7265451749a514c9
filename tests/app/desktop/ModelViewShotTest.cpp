// ModelViews in the window: a small content folder of one scene whose canvas has an image behind, a
// ModelView with a cube, an image in front, and a second ModelView with a ball; the screenshot shows each
// in its place.
#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "app/desktop/ProgramFixture.h"

namespace desktop {
namespace {

using testing::LoadPicture;
using testing::Picture;

// One pixel per canvas unit on the 540 x 960 screen. The ModelView is 300 x 300 in the middle; its cube,
// 1.2 units across at the camera's default 6 units and turned, is about 180 pixels wide at most; the
// front image, 40 x 40, sits over the cube's right half. The second ModelView, 150 x 150, is 300 above.
constexpr const char* kScene = R"({"objects": [
  {"name": "UI", "components": [{"type": "Canvas", "fields": {"referenceResolution": [540, 960]}}], "children": [
    {"name": "Back", "components": [
      {"type": "RectTransform", "fields": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}},
      {"type": "Image", "fields": {"color": "#D02020"}}]},
    {"name": "Preview", "components": [
      {"type": "RectTransform", "fields": {"sizeDelta": [300, 300]}}, {"type": "ModelView"}], "children": [
      {"name": "Cube", "position": [0, 1, 0], "rotation": [20, 35, 0], "scale": [1.2, 1.2, 1.2], "components": [
        {"type": "MeshRenderer", "fields": {"mesh": "Cube", "material": {"color": "#2050FF"}}}]}]},
    {"name": "Front", "components": [
      {"type": "RectTransform", "fields": {"anchoredPosition": [40, 0], "sizeDelta": [40, 40]}},
      {"type": "Image", "fields": {"color": "#20D020"}}]},
    {"name": "Other", "components": [
      {"type": "RectTransform", "fields": {"anchoredPosition": [0, 300], "sizeDelta": [150, 150]}},
      {"type": "ModelView"}], "children": [
      {"name": "Ball", "position": [0, 1, 0], "scale": [2, 2, 2], "components": [
        {"type": "MeshRenderer", "fields": {"mesh": "Sphere", "material": {"color": "#FFD020"}}}]}]}]}]})";

class ModelViewShotTest : public testing::ProgramFixture {};

TEST_F(ModelViewShotTest, EachViewIsDrawnBetweenTheImagesInItsRectangle) {
    const std::filesystem::path content = folder / "content";
    std::filesystem::create_directories(content / "scenes");
    std::ofstream(content / "build.json") << R"({"scenes": [{"name": "Main", "path": "scenes/Main.json"}]})";
    std::ofstream(content / "scenes" / "Main.json") << kScene;
    // The scene is no game: the run ends saying so, after its frames and the screenshot.
    EXPECT_EQ(Run(1, "--content '" + content.string() + "'"), 1);
    std::stringstream log;
    log << std::ifstream(folder / "log.txt").rdbuf();
    EXPECT_NE(log.str().find("the main scene has no game manager"), std::string::npos) << log.str();

    const Picture picture = LoadPicture(shot());
    ASSERT_EQ(picture.width, 540) << "no screenshot; see " << (folder / "log.txt");
    ASSERT_EQ(picture.height, 960);
    const auto at = [&](int dx, int dy) {  // from the middle, y down
        const size_t i = (static_cast<size_t>(480 + dy) * 540 + static_cast<size_t>(270 + dx)) * 3;
        return std::array<int, 3>{picture.rgb[i], picture.rgb[i + 1], picture.rgb[i + 2]};
    };
    const auto isBack = [](std::array<int, 3> c) { return c[0] > 180 && c[1] < 60 && c[2] < 60; };
    const auto isFront = [](std::array<int, 3> c) { return c[1] > 180 && c[0] < 60 && c[2] < 60; };
    const auto isCube = [](std::array<int, 3> c) {
        return c[2] > 100 && c[2] > c[0] + 60 && c[2] > c[1] + 30;
    };
    const auto isBall = [](std::array<int, 3> c) { return c[0] > 150 && c[1] > 110 && c[2] < c[1] - 60; };
    struct Spot {
        const char* what;
        int dx, dy;
        bool (*is)(std::array<int, 3>);
    };
    const Spot spots[] = {
        {"the cube in the middle", -30, 0, isCube},
        {"the cube's left half", -60, 20, isCube},
        {"the front image over the cube", 40, 0, isFront},
        {"the back image in the rectangle above the cube", 0, -120, isBack},
        {"the back image in the rectangle beside the cube", 120, 0, isBack},
        {"the back image outside the rectangle", 0, 200, isBack},
        {"the ball in the other ModelView", 0, -300, isBall},
        {"the back image beside the ball", 60, -360, isBack},
    };
    for (const Spot& s : spots) {
        const std::array<int, 3> c = at(s.dx, s.dy);
        EXPECT_TRUE(s.is(c)) << s.what << ": " << c[0] << ", " << c[1] << ", " << c[2];
    }
}

}  // namespace
}  // namespace desktop
