// The UI's sprites, drawn from shape recipes (content/sprites/*.json) into one atlas at start, so no
// binary art is needed. A recipe file:
//
//   {"sprites": [{"name": "IconCoin", "size": [64, 64], "shapes": [
//       {"shape": "circle", "center": [32, 32], "radius": 28, "color": "#FFC820",
//        "outline": "#B07800", "outlineWidth": 4},
//       {"shape": "rect", "center": [32, 32], "size": [40, 20], "radius": 6, "color": ...},
//       {"shape": "polygon", "points": [[4, 4], [60, 4], [32, 60]], "color": ...},
//       {"shape": "star", "center": [32, 32], "points": 5, "outerRadius": 30, "innerRadius": 13,
//        "rotation": 0, "color": ...},
//       {"shape": "circle", "center": [32, 32], "radius": 8, "erase": true}]}]}
//
// Coordinates are sprite pixels from the bottom left, y up; "size" is also the sprite's natural size in
// canvas units. Shapes are painted in order, each one antialiased; an outline lies inside the shape's
// edge; an erasing shape cuts its area out of what is painted before it. A bad file or sprite is
// logged and skipped; the rest still load.
//
// A sprite meant to be drawn at any size (buttons, panels, bars) names its border for 9-slice drawing:
// "border": [left, bottom, right, top] in sprite pixels, the strips that keep their natural size while
// the middle stretches. A border that is not four numbers of at least 0, or whose sides overlap, is
// logged and dropped: the sprite loads and draws stretched.
#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/ui/Rect.h"

namespace desktop {

// Premultiplied RGBA pixels, rows from the bottom.
struct SpriteImage {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;
};

// A sprite's 9-slice border in sprite pixels (all 0: none).
struct SpriteBorder {
    float left = 0, bottom = 0, right = 0, top = 0;
    bool empty() const { return left <= 0 && bottom <= 0 && right <= 0 && top <= 0; }
};

class SpriteAtlas {
public:
    static constexpr int kWidth = 1024;

    struct Painted;
    // Reads every *.json in the folder (sorted by name) and adds their sprites; true when the folder was
    // read (a missing folder is logged).
    bool LoadFolder(const std::filesystem::path& folder);
    // LoadFolder in two halves: the reading and painting, on any thread and logging nothing, so that a
    // window's start paints while it opens; then, on the atlas's thread, what was wrong logged and the
    // sprites placed, as LoadFolder does.
    static std::shared_ptr<Painted> PaintFolder(const std::filesystem::path& folder);
    bool AddPainted(const Painted& painted);
    // Adds the sprites of one recipe text; `fileName` is for messages. A later sprite of a known name
    // replaces nothing: it is logged and skipped.
    void AddRecipes(std::string_view text, std::string_view fileName);
    // Adds an image painted elsewhere (premultiplied RGBA, rows from the bottom) as a sprite of its own
    // pixel size; false (logged) when the name is taken.
    bool AddImage(const std::string& name, const SpriteImage& image);
    // Tells the engine each sprite's natural size (engine::Sprites::SetSize).
    void RegisterSizes() const;

    // The atlas pixels (kWidth wide, premultiplied RGBA, rows from the bottom) and each sprite's place
    // in it, in texture coordinates.
    const SpriteImage& image() const { return atlas_; }
    std::optional<engine::Rect> UvOf(std::string_view name) const;
    // The sprite's natural size and 9-slice border (none for an unknown sprite or one without).
    std::optional<engine::Vector2> SizeOf(std::string_view name) const;
    SpriteBorder BorderOf(std::string_view name) const;
    size_t size() const { return sprites_.size(); }

    // Paints one sprite's recipe (a JSON object as in the file) into an image; false with a message in
    // `error` when the recipe is bad.
    static bool Rasterize(std::string_view recipeJson, SpriteImage& out, std::string& error);

private:
    struct RecipeFile;
    struct Job;
    struct Entry {
        engine::Vector2 size;
        engine::Rect pixels;  // in the atlas
        SpriteBorder border;
    };
    // Paints the files' sprites, in parallel; AddJobs places them in order.
    static std::vector<Job> PaintFiles(std::span<const RecipeFile> files);
    void AddJobs(const std::vector<Job>& jobs);
    void Place(const std::string& name, engine::Vector2 size, const SpriteBorder& border,
               const SpriteImage& image);

    SpriteImage atlas_{kWidth, 0, {}};
    std::map<std::string, Entry, std::less<>> sprites_;
    int shelfX_ = 0, shelfY_ = 0, shelfHeight_ = 0;
};

}  // namespace desktop
