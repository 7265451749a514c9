// Sprite recipes: shapes land where they are drawn, bad recipes are logged and skipped, sizes reach the
// engine, 9-slice borders are read, and the game's own recipe files all load and cover every sprite the
// main scene and the icon table name.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>

#include "app/desktop/SpriteAtlas.h"
#include "engine/ui/Graphic.h"
#include "support/ContentFolder.h"
#include "support/WorldFixture.h"

namespace desktop {
namespace {

using engine::testing::LogCapture;

// Premultiplied alpha of a pixel.
int Alpha(const SpriteImage& img, int x, int y) {
    return img
        .rgba[(static_cast<size_t>(y) * static_cast<size_t>(img.width) + static_cast<size_t>(x)) * 4 + 3];
}

TEST(SpriteAtlas, ShapesPaintInsideTheirEdgesWithOutlinesAndCuts) {
    SpriteImage img;
    std::string error;
    ASSERT_TRUE(SpriteAtlas::Rasterize(R"({"size": [64, 32], "shapes": [
        {"shape": "rect", "center": [16, 16], "size": [28, 28], "radius": 6, "color": "#FF0000",
         "outline": "#0000FF", "outlineWidth": 3},
        {"shape": "circle", "center": [16, 16], "radius": 4, "erase": true},
        {"shape": "star", "center": [48, 16], "points": 5, "outerRadius": 15, "innerRadius": 6, "color": "#00FF00"}]})",
                                       img, error))
        << error;
    ASSERT_EQ(img.width, 64);
    ASSERT_EQ(img.height, 32);
    const auto px = [&](int x, int y, int k) {
        return img.rgba[(static_cast<size_t>(y) * 64 + static_cast<size_t>(x)) * 4 + static_cast<size_t>(k)];
    };
    EXPECT_EQ(px(8, 16, 0), 255);  // the fill
    EXPECT_EQ(px(3, 16, 2), 255);  // the outline along the left edge
    EXPECT_EQ(px(3, 16, 0), 0);
    EXPECT_EQ(Alpha(img, 16, 16), 0);            // the cut
    EXPECT_EQ(Alpha(img, 2, 2), 0);              // outside the rounded corner
    EXPECT_EQ(px(48, 24, 1), 255);               // the top point of the star
    EXPECT_EQ(Alpha(img, 48 + 10, 16 + 10), 0);  // between two tips
    // Edges are antialiased: some pixel on the star's edge is partly covered.
    bool partial = false;
    for (int x = 33; x < 64 && !partial; ++x)
        partial = Alpha(img, x, 16) > 0 && Alpha(img, x, 16) < 255;
    EXPECT_TRUE(partial);
}

TEST(SpriteAtlas, BadRecipesAreSkippedWithTheReason) {
    struct Case {
        const char* recipe;
        const char* reason;
    };
    for (const Case c :
         {Case{R"({"size": [0, 8], "shapes": []})", "'size'"},
          Case{R"({"size": [8, 8], "shapes": [{"shape": "blob"}]})", "unknown shape 'blob'"},
          Case{R"({"size": [8, 8], "shapes": [{"shape": "circle", "radius": 2}]})", "center"},
          Case{R"({"size": [8, 8], "shapes": [{"shape": "polygon", "points": [[0, 0], [1, 1]]}]})",
               "at least 3 points"},
          Case{R"({"size": [8, 8], "shapes": [{"shape": "circle", "center": [1, 1], "radius": 1,
                                 "color": "pink"}]})",
               "colour"}}) {
        SCOPED_TRACE(c.recipe);
        SpriteImage img;
        std::string error;
        EXPECT_FALSE(SpriteAtlas::Rasterize(c.recipe, img, error));
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
    }

    LogCapture log;
    SpriteAtlas atlas;
    atlas.AddRecipes(R"({"sprites": [
        {"name": "Good", "size": [8, 8], "shapes": [{"shape": "circle", "center": [4, 4], "radius": 3}]},
        {"name": "Bad", "size": [8, 8], "shapes": [{"shape": "blob"}]},
        {"name": "Good", "size": [4, 4], "shapes": []}]})",
                     "icons.json");
    atlas.AddRecipes("not json", "broken.json");
    EXPECT_EQ(atlas.size(), 1u);
    EXPECT_TRUE(log.Contains("icons.json: sprite 'Bad': unknown shape 'blob'"));
    EXPECT_TRUE(log.Contains("sprite 'Good' is already known"));
    EXPECT_TRUE(log.Contains("broken.json is not a sprite recipe file"));
}

TEST(SpriteAtlas, SpritesArePackedApartAndTheirSizesRegistered) {
    engine::testing::FreshStatics fresh;
    SpriteAtlas atlas;
    atlas.AddRecipes(R"({"sprites": [
        {"name": "A", "size": [600, 40], "shapes": [{"shape": "rect", "center": [300, 20], "size": [600, 40]}]},
        {"name": "B", "size": [600, 30], "shapes": [{"shape": "rect", "center": [300, 15], "size": [600, 30]}]}]})",
                     "a.json");
    ASSERT_EQ(atlas.size(), 2u);
    const auto a = atlas.UvOf("A"), b = atlas.UvOf("B");
    ASSERT_TRUE(a && b);
    EXPECT_FALSE(atlas.UvOf("C"));
    // B did not fit beside A, so it sits on a shelf above, not overlapping.
    EXPECT_GE(b->yMin(), a->yMax());
    EXPECT_NEAR(a->width * SpriteAtlas::kWidth, 600, 1e-3);
    const SpriteImage& img = atlas.image();
    const int x = static_cast<int>((a->x + a->width / 2) * static_cast<float>(img.width));
    const int y = static_cast<int>((a->y + a->height / 2) * static_cast<float>(img.height));
    EXPECT_EQ(Alpha(img, x, y), 255);

    atlas.RegisterSizes();
    EXPECT_EQ(engine::Sprites::SizeOf("B"), engine::Vector2(600, 30));

    // An image painted elsewhere packs like a recipe's; a taken name is refused and logged.
    LogCapture log;
    const auto heightBefore = static_cast<float>(img.height);
    const SpriteImage white{4, 4, std::vector<uint8_t>(64, 255)};
    ASSERT_TRUE(atlas.AddImage("@white", white));
    EXPECT_FALSE(atlas.AddImage("A", white));
    EXPECT_TRUE(log.Contains("'A' is already known"));
    const auto w = atlas.UvOf("@white");
    ASSERT_TRUE(w);
    // Apart from B, on its shelf or above it (in pixels: the atlas grew taller).
    const auto height = static_cast<float>(atlas.image().height);
    EXPECT_TRUE(w->xMin() >= b->xMax() || w->yMin() * height >= b->yMax() * heightBefore);
    EXPECT_EQ(Alpha(atlas.image(), static_cast<int>((w->x + w->width / 2) * SpriteAtlas::kWidth),
                    static_cast<int>((w->y + w->height / 2) * static_cast<float>(atlas.image().height))),
              255);
    EXPECT_EQ(atlas.SizeOf("@white"), engine::Vector2(4, 4));
}

TEST(SpriteAtlas, BordersAreReadAndABadBorderIsLoggedAndDropped) {
    LogCapture log;
    SpriteAtlas atlas;
    atlas.AddRecipes(R"({"sprites": [
        {"name": "Button", "size": [40, 20], "border": [10, 4, 6, 8], "shapes": []},
        {"name": "Plain", "size": [40, 20], "shapes": []},
        {"name": "Short", "size": [40, 20], "border": [10, 4, 6], "shapes": []},
        {"name": "Negative", "size": [40, 20], "border": [10, -1, 6, 8], "shapes": []},
        {"name": "Text", "size": [40, 20], "border": "10", "shapes": []},
        {"name": "Wide", "size": [40, 20], "border": [30, 4, 11, 8], "shapes": []}]})",
                     "buttons.json");
    EXPECT_EQ(atlas.size(), 6u);  // a bad border loses only the border
    const SpriteBorder button = atlas.BorderOf("Button");
    EXPECT_EQ(button.left, 10);
    EXPECT_EQ(button.bottom, 4);
    EXPECT_EQ(button.right, 6);
    EXPECT_EQ(button.top, 8);
    for (const char* name : {"Plain", "Short", "Negative", "Text", "Wide", "Unknown"})
        EXPECT_TRUE(atlas.BorderOf(name).empty()) << name;
    EXPECT_TRUE(log.Contains("buttons.json: sprite 'Short': 'border' needs [left, bottom, right, top]"));
    EXPECT_TRUE(log.Contains("sprite 'Negative': 'border' needs"));
    EXPECT_TRUE(log.Contains("sprite 'Text': 'border' needs"));
    EXPECT_TRUE(
        log.Contains("sprite 'Wide': 'border' is wider or taller than the sprite; it draws stretched"));
    EXPECT_FALSE(log.Contains("'Plain'"));
    EXPECT_EQ(atlas.SizeOf("Wide"), engine::Vector2(40, 20));
}

nlohmann::json ReadJson(const std::string& path) {
    std::ifstream in(path);
    return nlohmann::json::parse(in, nullptr, false);
}

// The folder's sprites are painted on several threads: the atlas must be the one painted a sprite at a
// time, pixel for pixel and place for place.
TEST(SpriteAtlas, PaintingTheFolderTogetherGivesTheAtlasOfOneSpriteAtATime) {
    SpriteAtlas together;
    ASSERT_TRUE(together.LoadFolder(RUNNER_SOURCE_DIR "/content/sprites"));
    SpriteAtlas oneByOne;
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(RUNNER_SOURCE_DIR "/content/sprites"))
        files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    for (const auto& file : files) {
        const nlohmann::json doc = ReadJson(file.string());
        for (const nlohmann::json& sprite : doc["sprites"])
            oneByOne.AddRecipes(nlohmann::json{{"sprites", nlohmann::json::array({sprite})}}.dump(),
                                file.string());
    }
    ASSERT_GT(together.size(), 100u);
    ASSERT_EQ(together.size(), oneByOne.size());
    EXPECT_EQ(together.image().height, oneByOne.image().height);
    EXPECT_TRUE(together.image().rgba == oneByOne.image().rgba);
    for (const char* name : {"IconCoin", "ButtonGreen", "Checker"})
        EXPECT_EQ(together.UvOf(name), oneByOne.UvOf(name)) << name;
}

// A window's start paints on another thread while it opens: the painting logs nothing (the engine's log
// is the main thread's), and adding what was painted logs and places as LoadFolder does.
TEST(SpriteAtlas, PaintingAFolderLogsNothingUntilItIsAdded) {
    engine::testing::ContentFolder folder;
    folder.Write("sprites/a.json", R"({"sprites": [
        {"name": "Dot", "size": [8, 8], "shapes": [{"shape": "circle", "center": [4, 4], "radius": 3}]},
        {"name": "Bad", "size": [8, 8], "shapes": [{"shape": "blob"}]}]})");
    folder.Write("sprites/b.json", "not json");
    LogCapture log;
    const auto painted = SpriteAtlas::PaintFolder(folder.Path() / "sprites");
    const auto missing = SpriteAtlas::PaintFolder(folder.Path() / "none");
    EXPECT_TRUE(log.lines.empty());

    SpriteAtlas atlas;
    EXPECT_TRUE(atlas.AddPainted(*painted));
    EXPECT_EQ(atlas.size(), 1u);
    EXPECT_TRUE(atlas.UvOf("Dot"));
    EXPECT_TRUE(log.Contains("a.json: sprite 'Bad': unknown shape 'blob'"));
    EXPECT_TRUE(log.Contains("b.json is not a sprite recipe file"));
    EXPECT_FALSE(atlas.AddPainted(*missing));
    EXPECT_TRUE(log.Contains("no sprite folder at"));

    SpriteAtlas loaded;
    ASSERT_TRUE(loaded.LoadFolder(folder.Path() / "sprites"));
    EXPECT_TRUE(loaded.image().rgba == atlas.image().rgba);
}

// Every sprite a screen of the main scene or the designer icon table names is painted, and every
// sliced image's sprite has a border to slice by, so nothing shows as a plain square or stretches.
TEST(SpriteAtlas, TheGamesRecipesAllLoadAndCoverTheScreensAndTheIconTable) {
    LogCapture log;
    SpriteAtlas atlas;
    ASSERT_TRUE(atlas.LoadFolder(RUNNER_SOURCE_DIR "/content/sprites"));
    for (const auto& line : log.lines)
        ADD_FAILURE() << line.text;
    for (const char* name : {"IconCoin", "IconKey", "IconStar", "IconHat1", "ButtonGreen", "Checker"})
        EXPECT_TRUE(atlas.UvOf(name)) << name;

    const nlohmann::json scene = ReadJson(RUNNER_SOURCE_DIR "/content/scenes/Main.json");
    ASSERT_TRUE(scene.is_object() && scene.contains("objects"));
    int images = 0;
    const std::function<void(const nlohmann::json&, const std::string&)> visit =
        [&](const nlohmann::json& object, const std::string& path) {
            const std::string here = path + "/" + object.value("name", std::string());
            for (const auto& component : object.value("components", nlohmann::json::array())) {
                if (component.value("type", std::string()) != "Image") continue;
                const nlohmann::json fields = component.value("fields", nlohmann::json::object());
                const std::string sprite = fields.value("sprite", std::string());
                if (sprite.empty()) continue;
                ++images;
                EXPECT_TRUE(atlas.UvOf(sprite)) << here << ": no sprite '" << sprite << "'";
                const bool sliced = fields.value("type", std::string()) == "Sliced";
                EXPECT_TRUE(!sliced || !atlas.BorderOf(sprite).empty())
                    << here << ": sliced '" << sprite << "' has no border";
            }
            for (const auto& child : object.value("children", nlohmann::json::array()))
                visit(child, here);
        };
    for (const auto& object : scene["objects"])
        visit(object, "");
    EXPECT_GT(images, 20);

    const nlohmann::json icons = ReadJson(RUNNER_SOURCE_DIR "/content/data/DataTexture.json");
    ASSERT_TRUE(icons.is_object() && icons.contains("fields"));
    for (const auto& [field, value] : icons["fields"].items())
        for (const auto& name : value.is_array() ? value : nlohmann::json::array({value}))
            EXPECT_TRUE(atlas.UvOf(name.get<std::string>())) << field << ": no sprite '" << name << "'";
}

}  // namespace
}  // namespace desktop
