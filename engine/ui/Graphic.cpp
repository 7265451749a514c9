/*
 * Binds the data fields of the drawn components, keeps sprite sizes in the asset registry and fits
 * images to them. Sizes enter through Sprites::SetSize, called directly or by LoadSizes for JSON
 * files, and come back through SizeOf. Image::SetNativeSize and AspectRect look the size up at
 * each call, so it must be registered before they run to have an effect. Fill amounts loaded as
 * fields do not pass through the setter, which is why the getter clamps as well and Awake corrects
 * the stored value.
 */
#include "engine/ui/Graphic.h"

#include <cmath>
#include <memory>
#include <nlohmann/json.hpp>

#include "engine/assets/Assets.h"
#include "engine/core/JsonFiles.h"
#include "engine/core/Log.h"
#include "engine/data/FieldTable.h"
#include "engine/json/JsonText.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Shown.h"

namespace engine {
namespace {

// A sprite's entry in the asset registry; only its natural size is known here.
struct SpriteSize {
    Vector2 size;
};

}  // namespace

void Graphic::BindFields(Fields<Graphic>& f) {
    f.Field("color", &Graphic::color).Field("raycastTarget", &Graphic::raycastTarget);
}

void Sprites::SetSize(std::string name, Vector2 size) {
    Assets::Add<SpriteSize>(std::move(name), std::make_shared<const SpriteSize>(SpriteSize{size}));
}

// A bad file or entry is passed over and the rest still load. The result counts SetSize calls, so
// a name that occurs twice counts twice.
int Sprites::LoadSizes(const std::string& folder) {
    const auto files = JsonFilesIn(folder, "Sprite sizes");
    if (!files) return 0;
    int set = 0;
    for (const auto& file : *files) {
        nlohmann::json json;
        std::string error;
        // The files hold each sprite's recipe for the window's atlas too, most of their text: only the
        // names and sizes are built.
        if (!ReadJsonFile(file.string(), json, error, "shapes")) {
            Log::Error("Sprite sizes: " + error);
            continue;
        }
        // The order of the tests matters: indexing by key throws on a JSON array, and on an object
        // without the key it would insert a null.
        if (!json.is_object() || !json.contains("sprites") || !json["sprites"].is_array()) {
            Log::Error("Sprite sizes: " + file.string() + " is not {\"sprites\": [...]}");
            continue;
        }
        for (const auto& sprite : json["sprites"]) {
            if (!sprite.is_object() || !sprite.contains("name") || !sprite["name"].is_string() ||
                !sprite.contains("size"))
                continue;
            const auto& size = sprite["size"];
            // [64, 32] is taken, while [64] and ["64", 32] are skipped without a log. Zero and
            // negative numbers pass here; AspectRect checks for them itself.
            if (!size.is_array() || size.size() != 2 || !size[0].is_number() || !size[1].is_number())
                continue;
            SetSize(sprite["name"].get<std::string>(), {size[0].get<float>(), size[1].get<float>()});
            ++set;
        }
    }
    return set;
}

std::optional<Vector2> Sprites::SizeOf(std::string_view name) {
    if (auto sprite = Assets::Find<SpriteSize>(name)) return sprite->size;
    return std::nullopt;
}

float Image::fillAmount() const {
    // NaN is tested first because comparisons with it are false, so a clamp cannot be relied on to
    // catch it.
    return std::isnan(fillAmount_) ? 0.0f : Mathf::Clamp01(fillAmount_);
}

void Image::SetFillAmount(float amount) {
    fillAmount_ = std::isnan(amount) ? 0.0f : Mathf::Clamp01(amount);
}

void Image::SetNativeSize() {
    const std::optional<Vector2> size = Sprites::SizeOf(sprite);
    // The size is looked up before the object is touched, so an unknown sprite does not even add a
    // RectTransform.
    if (!size) {
        Log::Error("Image '" + name() + "': sprite '" + sprite + "' has no known size; size unchanged");
        return;
    }
    RectTransform* rect = GetComponent<RectTransform>();
    if (!rect) rect = gameObject()->AddComponent<RectTransform>();
    // With the anchors together the anchor box has no size, so sizeDelta is the whole size. Left
    // stretched over a parent 200 wide, a sprite 64 wide would come out 264 wide.
    rect->anchorMax = rect->anchorMin;
    rect->sizeDelta = *size;
}

Rect Image::AspectRect(const Rect& area) const {
    const std::optional<Vector2> size = preserveAspect ? Sprites::SizeOf(sprite) : std::nullopt;
    // Besides covering the unknown sprite, this keeps the divisions below away from zero.
    if (!size || size->x <= 0 || size->y <= 0 || area.width <= 0 || area.height <= 0) return area;
    // The smaller ratio is the one at which both sides fit. A 50 x 50 sprite in a 200 x 100 area
    // has ratios 4 and 2, so it is shown at 100 x 100, starting 50 in from the left.
    const float fit = Mathf::Min(area.width / size->x, area.height / size->y);
    const Vector2 shown = *size * fit;
    const Vector2 corner = area.center() - shown / 2;
    return {corner.x, corner.y, shown.x, shown.y};
}

void Image::Awake() {
    // This catches NaN too: fillAmount() gives 0 for it, and NaN compares unequal to everything.
    if (fillAmount() != fillAmount_) {
        Log::Error("Image '" + name() + "': fill amount " + detail::Shown(fillAmount_) +
                   " is outside 0..1; " + detail::Shown(fillAmount()) + " is used");
        SetFillAmount(fillAmount_);
    }
}

void Image::BindFields(Fields<Image>& f) {
    // fillAmount is bound to the raw private member, so loaded values can be out of range until
    // Awake.
    f.Inherit<Graphic>()
        .Field("sprite", &Image::sprite)
        .Field("type", &Image::type)
        .Field("fillMethod", &Image::fillMethod)
        .Field("fillAmount", &Image::fillAmount_)
        .Field("preserveAspect", &Image::preserveAspect);
}

void RawImage::BindFields(Fields<RawImage>& f) {
    // pixels is not bound, so it has to be set from code.
    f.Inherit<Graphic>().Field("texture", &RawImage::texture).Field("uvRect", &RawImage::uvRect);
}

void Text::BindFields(Fields<Text>& f) {
    f.Inherit<Graphic>()
        .Field("text", &Text::text)
        .Field("fontSize", &Text::fontSize)
        .Range(0, kMaxFontSize)
        .Field("alignment", &Text::alignment)
        .Field("bestFit", &Text::bestFit)
        .Field("minFontSize", &Text::minFontSize)
        .Range(0, kMaxFontSize)
        .Field("maxFontSize", &Text::maxFontSize)
        .Range(0, kMaxFontSize);
}

}  // namespace engine
