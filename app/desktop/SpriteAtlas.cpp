// Sprite recipes: parsing, painting with signed distances, and packing into the atlas.
#include "app/desktop/SpriteAtlas.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <fstream>
#include <nlohmann/json.hpp>
#include <numbers>
#include <sstream>
#include <thread>

#include "engine/core/Log.h"
#include "engine/ui/Graphic.h"

namespace desktop {

namespace {

using Json = nlohmann::json;
using engine::Color;
using engine::Vector2;

constexpr int kMaxSpriteSide = 1024;
// Samples sit at 1/8, 3/8, 5/8 and 7/8 of a pixel on each axis, so the furthest is 0.375 from the
// centre both ways, and kSampleReach comes to about 0.531.
constexpr int kSamples = 4;  // per axis, per pixel
// How far a sample lies from its pixel's centre at most.
const float kSampleReach = std::sqrt(2.0f) * (0.5f - 0.5f / kSamples) + 1e-3f;
// Each sprite brings its own margin, so two neighbours on a shelf lie 4 pixels apart and filtering
// at one's edge does not pick up the other's colour.
constexpr int kPadding = 2;  // transparent pixels around each sprite in the atlas

// One painted step of a sprite, in sprite pixels with y up. ReadShape fills the bounds from the
// same geometry that Distance measures; Paint looks only inside them, so a new kind needs both.
struct Shape {
    enum class Kind { Circle, Rect, Polygon } kind = Kind::Circle;
    Vector2 center;
    float radius = 0;  // circle radius, or the rectangle's corner radius
    Vector2 halfSize;
    std::vector<Vector2> points;
    Color color = Color::white();
    Color outline = Color::clear();
    float outlineWidth = 0;
    bool erase = false;  // cuts its area out of what is painted so far
    Vector2 boundsMin, boundsMax;

    // Negative inside, in pixels.
    float Distance(Vector2 p) const {
        switch (kind) {
            case Kind::Circle:
                return (p - center).magnitude() - radius;
            case Kind::Rect: {
                // Measures to the box shrunk by the corner radius, then takes the radius off
                // again, which rounds the corners. With half size 20 by 10 and radius 6, a point
                // 25 right of the centre has d = (11, -4), so the distance is 11 - 6 = 5. At the
                // centre d = (-14, -4), which gives -4 - 6 = -10, the way to the nearer side.
                const Vector2 d{std::abs(p.x - center.x) - halfSize.x + radius,
                                std::abs(p.y - center.y) - halfSize.y + radius};
                const Vector2 outside{std::max(d.x, 0.0f), std::max(d.y, 0.0f)};
                return outside.magnitude() + std::min(std::max(d.x, d.y), 0.0f) - radius;
            }
            case Kind::Polygon: {
                // The nearest edge by squared distance, one root at the end: the same number, since the
                // root keeps the order.
                float best = 1e30f;
                // Flips at each edge that a ray to the right of p crosses, so an odd count is
                // inside. Where a polygon overlaps itself an even number of times, the area is a
                // hole.
                bool inside = false;
                // j trails i by one and starts at the last point, so the closing edge is measured
                // too and a recipe need not repeat its first point.
                for (size_t i = 0, j = points.size() - 1; i < points.size(); j = i++) {
                    const Vector2 a = points[j], b = points[i];
                    const Vector2 e = b - a, w = p - a;
                    // The nearest place on the edge, 0 at a and 1 at b. The floor under the
                    // squared length keeps a repeated point, an edge of no length, from dividing
                    // by zero.
                    const float t =
                        std::clamp(Vector2::Dot(w, e) / std::max(Vector2::Dot(e, e), 1e-12f), 0.0f, 1.0f);
                    best = std::min(best, (w - e * t).sqrMagnitude());
                    // One end must be above p and the other not. That counts a corner shared by
                    // two edges correctly and rules out level edges, so b.y - a.y is not zero when
                    // the division is reached.
                    if ((a.y > p.y) != (b.y > p.y) && p.x < a.x + (p.y - a.y) / (b.y - a.y) * (b.x - a.x))
                        inside = !inside;
                }
                best = engine::Mathf::Sqrt(best);
                return inside ? -best : best;
            }
        }
        return 1e30f;
    }
};

// Throws for a missing key, a wrong length or a value that is not a number. RasterizeJson turns
// that into a message, so a call outside its try needs a key already known to be good.
Vector2 ReadVector(const Json& j, const char* key) {
    const Json& v = j.at(key);
    if (!v.is_array() || v.size() != 2) throw std::runtime_error(std::string("'") + key + "' needs [x, y]");
    return {v[0].get<float>(), v[1].get<float>()};
}

// Only a missing key gives the fallback. One that is present but unreadable throws, so a mistyped
// colour fails the sprite instead of quietly painting the default.
Color ReadColor(const Json& j, const char* key, Color fallback) {
    if (!j.contains(key)) return fallback;
    const Json& v = j.at(key);
    Color c;
    // A string that does not parse falls through to the throw at the end, since it is not an array
    // either.
    if (v.is_string() && Color::TryParseHtmlString(v.get<std::string>(), c)) return c;
    if (v.is_array() && (v.size() == 3 || v.size() == 4))
        return {v[0].get<float>(), v[1].get<float>(), v[2].get<float>(),
                v.size() == 4 ? v[3].get<float>() : 1.0f};
    throw std::runtime_error(std::string("'") + key + "' is not a colour");
}

// Any throw from here fails the whole sprite, not just the one shape.
Shape ReadShape(const Json& j) {
    Shape s;
    const std::string kind = j.at("shape").get<std::string>();
    s.color = ReadColor(j, "color", Color::white());
    s.outline = ReadColor(j, "outline", Color::clear());
    // Comes after the outline colour is read, because a visible outline without a width gets 2
    // pixels and no outline gets 0.
    s.outlineWidth = j.value("outlineWidth", s.outline.a > 0 ? 2.0f : 0.0f);
    s.erase = j.value("erase", false);
    if (kind == "circle") {
        s.kind = Shape::Kind::Circle;
        s.center = ReadVector(j, "center");
        s.radius = j.at("radius").get<float>();
        s.boundsMin = s.center - Vector2{s.radius, s.radius};
        s.boundsMax = s.center + Vector2{s.radius, s.radius};
    } else if (kind == "rect") {
        s.kind = Shape::Kind::Rect;
        s.center = ReadVector(j, "center");
        s.halfSize = ReadVector(j, "size") * 0.5f;
        // A corner cannot be rounder than half the shorter side: a size of [40, 20] limits the
        // radius to 10, which makes the short ends half circles.
        s.radius = std::clamp(j.value("radius", 0.0f), 0.0f, std::min(s.halfSize.x, s.halfSize.y));
        s.boundsMin = s.center - s.halfSize;
        s.boundsMax = s.center + s.halfSize;
    } else if (kind == "polygon" || kind == "star") {
        s.kind = Shape::Kind::Polygon;
        if (kind == "polygon") {
            for (const Json& p : j.at("points")) {
                if (!p.is_array() || p.size() != 2) throw std::runtime_error("a polygon point needs [x, y]");
                s.points.push_back({p[0].get<float>(), p[1].get<float>()});
            }
        } else {
            const Vector2 c = ReadVector(j, "center");
            const int tips = j.value("points", 5);
            const float outer = j.at("outerRadius").get<float>();
            const float inner = j.value("innerRadius", outer * 0.45f);
            const float turn = j.value("rotation", 0.0f) * std::numbers::pi_v<float> / 180;
            // Tested before the loop, which divides by the number of tips. Two tips are enough, as
            // they give four corners.
            if (tips < 2 || tips > 64) throw std::runtime_error("a star needs 2 to 64 points");
            // Tips and notches alternate, so there are two corners per tip. With 5 tips and no
            // rotation they are 36 degrees apart: a tip at 90, a notch at 126, the next tip at
            // 162.
            for (int i = 0; i < tips * 2; ++i) {
                // The first tip points straight up; rotation turns the star anticlockwise.
                const float a = std::numbers::pi_v<float> / 2 + turn +
                                std::numbers::pi_v<float> * static_cast<float>(i) / static_cast<float>(tips);
                const float r = i % 2 == 0 ? outer : inner;
                s.points.push_back({c.x + std::cos(a) * r, c.y + std::sin(a) * r});
            }
        }
        // Has to come before the bounds, which start from the first point and so need one.
        if (s.points.size() < 3) throw std::runtime_error("a polygon needs at least 3 points");
        s.boundsMin = s.boundsMax = s.points.front();
        for (const Vector2 p : s.points) {
            s.boundsMin = Vector2::Min(s.boundsMin, p);
            s.boundsMax = Vector2::Max(s.boundsMax, p);
        }
    } else {
        throw std::runtime_error("unknown shape '" + kind + "'");
    }
    return s;
}

// std::lround of a channel's value clamped to a byte, without the library call that was a good part of
// painting; the fraction is exact, so the halves round up as lround's do.
uint8_t RoundToByte(float v) {
    // Written as a negation so that NaN ends here as well; converting it to int would be
    // undefined.
    if (!(v > 0)) return 0;
    if (v >= 255) return 255;
    // Dropping the fraction is rounding down, as v is between 0 and 255 here. 177.5 gives 177 and
    // a half left over, so 178.
    const int whole = static_cast<int>(v);
    return static_cast<uint8_t>(whole + (v - static_cast<float>(whole) >= 0.5f ? 1 : 0));
}

// Paints a shape over the image ("over" on premultiplied pixels).
void Paint(const Shape& s, SpriteImage& img) {
    // The bounds are widened by a pixel and cut to the image. For a shape that lies wholly off the
    // image the first index passes the last, and the loops do not run.
    const int x0 = std::max(0, static_cast<int>(std::floor(s.boundsMin.x)) - 1);
    const int y0 = std::max(0, static_cast<int>(std::floor(s.boundsMin.y)) - 1);
    const int x1 = std::min(img.width - 1, static_cast<int>(std::ceil(s.boundsMax.x)) + 1);
    const int y1 = std::min(img.height - 1, static_cast<int>(std::ceil(s.boundsMax.y)) + 1);
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) {
            // The distances are exact, so the samples fall on the same side of an edge (the shape's or
            // its outline's) as the pixel's centre when that lies further than kSampleReach from it: a
            // pixel wholly outside or wholly in one colour needs no samples.
            const float centre = s.Distance({static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f});
            if (centre > kSampleReach) continue;
            // The outline's inner edge lies at a distance of -outlineWidth, so the pixel must
            // clear that line too. With an outline of 4, a centre at -6 is 2 away and is painted
            // whole, while one at -4.2 is only 0.2 away and is sampled.
            const bool whole = centre < -kSampleReach && std::abs(centre + s.outlineWidth) > kSampleReach;
            float r = 0, g = 0, b = 0, a = 0;
            int inside = 0;
            // Stands in for the sums that 16 equal samples would have given, so that the division
            // and blending below serve both cases.
            if (whole) {
                const Color& c = centre > -s.outlineWidth ? s.outline : s.color;
                constexpr float all = kSamples * kSamples;
                r = c.r * c.a * all, g = c.g * c.a * all, b = c.b * c.a * all, a = c.a * all;
                inside = kSamples * kSamples;
            }
            for (int sy = 0; sy < (whole ? 0 : kSamples); ++sy)
                for (int sx = 0; sx < kSamples; ++sx) {
                    const Vector2 p{static_cast<float>(x) + (static_cast<float>(sx) + 0.5f) / kSamples,
                                    static_cast<float>(y) + (static_cast<float>(sy) + 0.5f) / kSamples};
                    const float d = s.Distance(p);
                    // A sample exactly on the edge counts as outside.
                    if (d >= 0) continue;
                    ++inside;
                    const Color& c = d > -s.outlineWidth ? s.outline : s.color;
                    // Colours are summed already multiplied by their alpha, so a transparent
                    // sample adds no tint to the pixel.
                    r += c.r * c.a;
                    g += c.g * c.a;
                    b += c.b * c.a;
                    a += c.a;
                }
            constexpr float n = kSamples * kSamples;
            // Divides by all the samples, not just those inside, which is what turns coverage into
            // alpha: 8 of 16 samples in an opaque colour give 0.5.
            r /= n, g /= n, b /= n, a /= n;
            uint8_t* px =
                &img.rgba[(static_cast<size_t>(y) * static_cast<size_t>(img.width) + static_cast<size_t>(x)) *
                          4];
            // Uses the share of samples inside and ignores the shape's colours. All four channels
            // shrink together, so the pixel stays premultiplied: with 4 of 16 samples inside, 200
            // becomes 150.
            if (s.erase) {
                const float covered = static_cast<float>(inside) / n;
                for (int k = 0; k < 4; ++k)
                    px[k] = RoundToByte(static_cast<float>(px[k]) * (1 - covered));
                continue;
            }
            if (a <= 0) continue;
            // What shows through of the pixel below. Half-covered white over a channel of 100
            // gives 127.5 + 50 = 177.5, stored as 178.
            const float keep = 1 - a;
            const float src[4] = {r, g, b, a};
            for (int k = 0; k < 4; ++k) {
                px[k] = RoundToByte(src[k] * 255 + static_cast<float>(px[k]) * keep);
            }
        }
}

// The one place where a bad recipe's exceptions become a message. After a failure `out` may
// already hold the size and the shapes before the bad one, so callers must go by the result and
// not by the pixels.
bool RasterizeJson(const Json& recipe, SpriteImage& out, std::string& error) {
    try {
        const Vector2 size = ReadVector(recipe, "size");
        // A fractional size is rounded up for the pixels only: 63.5 paints 64, while AddJobs reads
        // the size again and keeps 63.5 as the natural one.
        const int w = static_cast<int>(std::ceil(size.x)), h = static_cast<int>(std::ceil(size.y));
        if (w < 1 || h < 1 || w > kMaxSpriteSide || h > kMaxSpriteSide) {
            error = "'size' must be 1 to " + std::to_string(kMaxSpriteSide) + " pixels a side";
            return false;
        }
        out.width = w;
        out.height = h;
        // Clears whatever a reused image held; the shapes blend over these pixels, so they must
        // start transparent.
        out.rgba.assign(static_cast<size_t>(w) * static_cast<size_t>(h) * 4, 0);
        for (const Json& shape : recipe.at("shapes"))
            Paint(ReadShape(shape), out);
        return true;
    } catch (const std::exception& e) {
        error = e.what();
        return false;
    }
}

// About how long a recipe takes to paint, to start the long ones first; 0 for one that will not paint.
double PaintCost(const Json& recipe) {
    // Looks keys up with find and checks types by hand, because this runs outside RasterizeJson's
    // try, where a throw would leave PaintFiles and lose every sprite.
    const auto size = recipe.find("size");
    const auto shapes = recipe.find("shapes");
    if (size == recipe.end() || shapes == recipe.end() || !size->is_array() || size->size() != 2 ||
        !(*size)[0].is_number() || !(*size)[1].is_number() || !shapes->is_array())
        return 0;
    // A 64 by 64 sprite of 3 shapes counts as 12288. Only the order matters, not the unit.
    return (*size)[0].get<double>() * (*size)[1].get<double>() * static_cast<double>(shapes->size());
}

// The recipe's 9-slice border, or none with a message in `error` when it is given but bad.
SpriteBorder ReadBorder(const Json& recipe, Vector2 size, std::string& error) {
    // Indexing a const JSON object needs the key to exist, so this test has to stay ahead of the
    // lookup. `error` is written only on failure, and the caller tells the cases apart by its
    // being empty.
    if (!recipe.contains("border")) return {};
    const Json& b = recipe["border"];
    if (!b.is_array() || b.size() != 4 || !std::all_of(b.begin(), b.end(), [](const Json& v) {
            return v.is_number() && v.get<float>() >= 0;
        })) {
        error = "'border' needs [left, bottom, right, top], each a number of at least 0";
        return {};
    }
    const SpriteBorder border{b[0].get<float>(), b[1].get<float>(), b[2].get<float>(), b[3].get<float>()};
    // Sides that exactly meet are allowed: 32 and 32 on a sprite 64 wide leave a middle of no
    // width.
    if (border.left + border.right > size.x || border.bottom + border.top > size.y) {
        error = "'border' is wider or taller than the sprite";
        return {};
    }
    return border;
}

}  // namespace

bool SpriteAtlas::Rasterize(std::string_view recipeJson, SpriteImage& out, std::string& error) {
    // With exceptions turned off a syntax error yields a discarded value, which the next test
    // catches.
    const Json recipe = Json::parse(recipeJson, nullptr, false);
    if (recipe.is_discarded() || !recipe.is_object()) {
        error = "not a JSON object";
        return false;
    }
    return RasterizeJson(recipe, out, error);
}

// Jobs keep pointers to both members, so a list of these must not grow, or be destroyed, while
// jobs made from it are in use.
struct SpriteAtlas::RecipeFile {
    Json doc;  // discarded when the text is not JSON
    std::string name;
};

// One sprite on its way from recipe to atlas. PaintFiles fills it, a single painter thread writes
// the image, error and painted flag, and AddJobs reads the result. The recipe pointer is null when
// the whole file was rejected, so `skipped` has to be checked before it is followed.
struct SpriteAtlas::Job {
    const Json* recipe = nullptr;
    const std::string* file = nullptr;
    std::string name;
    std::string skipped;  // why the sprite is left out before painting
    SpriteImage image;
    std::string error;
    bool painted = false;
};

// The jobs and the files they point into travel together. A copy's jobs would still point into the
// original's files, which is why PaintFolder hands it out by shared pointer.
struct SpriteAtlas::Painted {
    bool folderRead = false;
    std::string folder;
    std::vector<RecipeFile> files;
    std::vector<Job> jobs;  // pointing into `files`
};

bool SpriteAtlas::LoadFolder(const std::filesystem::path& folder) {
    // The painted result lives until the end of this statement, which is long enough: AddPainted
    // copies names and pixels into the atlas.
    return AddPainted(*PaintFolder(folder));
}

std::shared_ptr<SpriteAtlas::Painted> SpriteAtlas::PaintFolder(const std::filesystem::path& folder) {
    auto painted = std::make_shared<Painted>();
    painted->folder = folder.string();
    std::error_code ec;
    // Leaves folderRead false, which AddPainted later turns into the log line, as nothing is
    // logged on this side.
    if (!std::filesystem::is_directory(folder, ec)) return painted;
    painted->folderRead = true;
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec))
        if (entry.path().extension() == ".json") files.push_back(entry.path());
    // A directory is listed in no promised order. Sorting settles which of two sprites with one
    // name wins, and where each lands in the atlas.
    std::sort(files.begin(), files.end());
    for (const auto& file : files) {
        // A file that cannot be opened reads as empty text, which is not JSON, so it ends as a
        // skipped job like any other bad file.
        std::ifstream in(file);
        std::stringstream text;
        text << in.rdbuf();
        painted->files.push_back({Json::parse(text.str(), nullptr, false), file.string()});
    }
    // Only once every file is in the list, since adding one could move the others from under the
    // jobs' pointers.
    painted->jobs = PaintFiles(painted->files);
    return painted;
}

bool SpriteAtlas::AddPainted(const Painted& painted) {
    if (!painted.folderRead) {
        engine::Log::Error("Sprites: no sprite folder at " + painted.folder +
                           "; images draw as plain colours");
        return false;
    }
    AddJobs(painted.jobs);
    return true;
}

void SpriteAtlas::AddRecipes(std::string_view text, std::string_view fileName) {
    // Named rather than passed as a temporary of PaintFiles, because the jobs still point into it
    // while AddJobs runs.
    const std::vector<RecipeFile> file{{Json::parse(text, nullptr, false), std::string(fileName)}};
    AddJobs(PaintFiles(file));
}

std::vector<SpriteAtlas::Job> SpriteAtlas::PaintFiles(std::span<const RecipeFile> files) {
    // The sprites are painted on every core (they are independent, and painting is most of a window's
    // start), then checked, logged and placed in file order (AddJobs), so that the atlas is the same pixel
    // for pixel as painted one by one.
    std::vector<Job> jobs;
    for (const RecipeFile& file : files) {
        const Json& doc = file.doc;
        if (doc.is_discarded() || !doc.is_object() || !doc.contains("sprites") ||
            !doc["sprites"].is_array()) {
            // A rejected file still takes a job, so that its message comes out in its place among
            // the others.
            Job& job = jobs.emplace_back();
            job.file = &file.name;
            job.skipped = "Sprites: " + file.name + " is not a sprite recipe file ({\"sprites\": [...]})";
            continue;
        }
        for (const Json& recipe : doc["sprites"]) {
            Job job;
            job.recipe = &recipe;
            job.file = &file.name;
            job.name = recipe.is_object() ? recipe.value("name", std::string()) : std::string();
            // Also catches entries that are not objects, which were given an empty name just
            // above.
            if (job.name.empty())
                job.skipped = "Sprites: " + file.name + ": a sprite without a name is skipped";
            jobs.push_back(std::move(job));
        }
    }

    // The costliest first, by area times shapes: one large sprite started last would be painted alone
    // long after the rest.
    std::vector<std::pair<double, size_t>> order;
    // `jobs` is complete from here on and must not grow, because the painters hold references into
    // it. A skipped job may have no recipe, so it is not asked for its cost.
    for (size_t i = 0; i < jobs.size(); ++i)
        order.emplace_back(jobs[i].skipped.empty() ? PaintCost(*jobs[i].recipe) : 0, i);
    std::ranges::stable_sort(order, std::greater{}, [](const auto& o) { return o.first; });
    // Each painter takes the next number from this counter, so no two get the same job and the
    // jobs need no lock.
    std::atomic<size_t> next = 0;
    const auto paint = [&] {
        for (size_t n = next++; n < order.size(); n = next++)
            if (Job& job = jobs[order[n].second]; job.skipped.empty())
                job.painted = RasterizeJson(*job.recipe, job.image, job.error);
    };
    {
        // The core count may be reported as 0. The clamp then leaves no helpers and this thread
        // paints alone. At most 7 helpers join it, and never more than there are jobs for: 3 jobs
        // on 16 cores start 2.
        const auto cores = static_cast<int>(std::thread::hardware_concurrency());
        std::vector<std::jthread> painters(
            static_cast<size_t>(std::clamp(std::min(cores, static_cast<int>(jobs.size())) - 1, 0, 7)));
        for (auto& painter : painters)
            painter = std::jthread(paint);
        paint();
    }
    // Each jthread was joined when the block above closed, so no painter is still writing to the
    // jobs.
    return jobs;
}

void SpriteAtlas::AddJobs(const std::vector<Job>& jobs) {
    for (const Job& job : jobs) {
        if (!job.skipped.empty()) {
            engine::Log::Error(job.skipped);
            continue;
        }
        // Known only now, after the sprites before it are placed: a painted duplicate is dropped here.
        if (sprites_.contains(job.name)) {
            engine::Log::Error("Sprites: " + *job.file + ": sprite '" + job.name +
                               "' is already known; skipped");
            continue;
        }
        // Tested after the name, so a bad duplicate is reported as a duplicate. A sprite that
        // failed was not placed and leaves its name free for a later one.
        if (!job.painted) {
            engine::Log::Error("Sprites: " + *job.file + ": sprite '" + job.name + "': " + job.error);
            continue;
        }
        std::string error;
        // Does not throw here: the sprite was painted, so this same key has been read once
        // already.
        const Vector2 size = ReadVector(*job.recipe, "size");
        // A bad border costs only the border. It comes back empty and the sprite is still placed.
        const SpriteBorder border = ReadBorder(*job.recipe, size, error);
        if (!error.empty())
            engine::Log::Error("Sprites: " + *job.file + ": sprite '" + job.name + "': " + error +
                               "; it draws stretched");
        Place(job.name, size, border, job.image);
    }
}

// Shares its names with the recipes' sprites, so whichever is added first keeps the name. The
// pixels are copied, and `rgba` must hold width times height times 4 bytes.
bool SpriteAtlas::AddImage(const std::string& name, const SpriteImage& image) {
    if (sprites_.contains(name)) {
        engine::Log::Error("Sprites: an image named '" + name + "' is already known; skipped");
        return false;
    }
    Place(name, {static_cast<float>(image.width), static_cast<float>(image.height)}, {}, image);
    return true;
}

// Packs in shelves: sprites go left to right, each shelf as high as its tallest sprite, and a full
// shelf is closed for good. Callers must have checked that the name is free.
void SpriteAtlas::Place(const std::string& name, Vector2 size, const SpriteBorder& border,
                        const SpriteImage& image) {
    const int w = image.width + 2 * kPadding, h = image.height + 2 * kPadding;
    // Sprites 64 wide take 68 with their padding, so 15 fill 1020 of the 1024 pixels and the 16th
    // opens a new shelf.
    if (shelfX_ + w > kWidth) {
        shelfY_ += shelfHeight_;
        shelfX_ = 0;
        shelfHeight_ = 0;
    }
    const int x = shelfX_ + kPadding, y = shelfY_ + kPadding;
    shelfX_ += w;
    shelfHeight_ = std::max(shelfHeight_, h);
    // The width is fixed, so new rows are added at the end and the pixels already placed keep
    // their offsets. They start transparent, which is also what makes the padding.
    if (atlas_.height < shelfY_ + shelfHeight_) {
        atlas_.height = shelfY_ + shelfHeight_;
        atlas_.rgba.resize(static_cast<size_t>(kWidth) * static_cast<size_t>(atlas_.height) * 4, 0);
    }
    for (int row = 0; row < image.height; ++row)
        std::copy_n(&image.rgba[static_cast<size_t>(row) * static_cast<size_t>(image.width) * 4],
                    static_cast<size_t>(image.width) * 4,
                    &atlas_.rgba[(static_cast<size_t>(y + row) * kWidth + static_cast<size_t>(x)) * 4]);
    // Kept in pixels without the padding, because texture coordinates depend on a height that may
    // still grow.
    sprites_[name] = {size,
                      engine::Rect(static_cast<float>(x), static_cast<float>(y),
                                   static_cast<float>(image.width), static_cast<float>(image.height)),
                      border};
}

// Worked out from the height at the time of the call, so a result kept from before the atlas grew
// no longer fits. A 64 pixel sprite at y = 2 runs from 2/68 to 66/68 in an atlas 68 high, but from
// 2/136 once it is 136 high.
std::optional<engine::Rect> SpriteAtlas::UvOf(std::string_view name) const {
    const auto it = sprites_.find(name);
    if (it == sprites_.end() || atlas_.height == 0) return std::nullopt;
    const engine::Rect& p = it->second.pixels;
    const float w = kWidth, h = static_cast<float>(atlas_.height);
    return engine::Rect(p.x / w, p.y / h, p.width / w, p.height / h);
}

std::optional<Vector2> SpriteAtlas::SizeOf(std::string_view name) const {
    const auto it = sprites_.find(name);
    if (it == sprites_.end()) return std::nullopt;
    return it->second.size;
}

// An unknown name and a sprite without a border look the same here; UvOf or SizeOf tells them
// apart.
SpriteBorder SpriteAtlas::BorderOf(std::string_view name) const {
    const auto it = sprites_.find(name);
    return it == sprites_.end() ? SpriteBorder{} : it->second.border;
}

// Covers the sprites present at the time of the call, so it belongs after the last one is added.
void SpriteAtlas::RegisterSizes() const {
    for (const auto& [name, entry] : sprites_)
        engine::Sprites::SetSize(name, entry.size);
}

}  // namespace desktop
