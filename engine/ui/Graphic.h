// Everything drawn on a canvas: images, raw textures and texts. The renderer draws them from what
// they hold (UiSystem::DrawList gives them back to front with their screen rectangles); they hold no
// pixels themselves.
#pragma once

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "engine/data/FieldsFwd.h"
#include "engine/math/Color.h"
#include "engine/scene/Component.h"
#include "engine/ui/Rect.h"
#include "engine/ui/Texture.h"

namespace engine {

// The base of what is drawn: a tint and whether it catches pointers.
class Graphic : public Component {
public:
    Color color = Color::white();
    // A raycast target takes the pointers over its rectangle, so nothing behind it gets them, even when
    // it is transparent or belongs to a button that is not interactable. Texts are targets too unless
    // told otherwise.
    bool raycastTarget = true;

    static void BindFields(Fields<Graphic>& f);
};

// The natural sizes of sprites by name, in canvas units (the renderer or the content fills them).
class Sprites {
public:
    static void SetSize(std::string name, Vector2 size);
    // The sizes named in every sprite recipe file of a folder ({"sprites": [{"name", "size": [w, h]},
    // ...]}), so that layout knows them without a renderer; an unreadable file is logged, an entry
    // without both is skipped (the renderer reports it). Returns the sizes set.
    static int LoadSizes(const std::string& folder);
    // The size, or nothing when no sprite of that name is known.
    static std::optional<Vector2> SizeOf(std::string_view name);
};

// Simple stretches the sprite over the rectangle; Sliced keeps the sprite's border (its corners and
// edges, given where the sprite is made) at its natural size and stretches only the middle; Filled
// shows the part fillAmount says.
enum class ImageType { Simple, Sliced, Filled };
// Horizontal fills from the left, Vertical from the bottom, Radial360 clockwise from the top.
enum class FillMethod { Horizontal, Vertical, Radial360 };

constexpr auto EnumNames(ImageType) {
    return std::array{std::pair{ImageType::Simple, "Simple"}, std::pair{ImageType::Sliced, "Sliced"},
                      std::pair{ImageType::Filled, "Filled"}};
}
constexpr auto EnumNames(FillMethod) {
    return std::array{std::pair{FillMethod::Horizontal, "Horizontal"},
                      std::pair{FillMethod::Vertical, "Vertical"},
                      std::pair{FillMethod::Radial360, "Radial360"}};
}

class Image : public Graphic {
public:
    std::string sprite;  // empty: a plain rectangle of the colour
    ImageType type = ImageType::Simple;
    FillMethod fillMethod = FillMethod::Horizontal;
    bool preserveAspect = false;

    // The part shown when Filled, always within 0..1.
    float fillAmount() const;
    // Clamped to 0..1 (not a number counts as 0).
    void SetFillAmount(float amount);
    // Sizes the rectangle to the sprite's natural size (anchors brought together at anchorMin); an
    // unknown sprite is logged and changes nothing.
    void SetNativeSize();
    // The part of `area` the sprite covers: all of it, or with preserveAspect the largest centred
    // rectangle of the sprite's proportions (all of it when the sprite's size is unknown).
    Rect AspectRect(const Rect& area) const;

    // A fill amount out of range in scene data is logged and clamped.
    void Awake() override;

    static void BindFields(Fields<Image>& f);

private:
    float fillAmount_ = 1;
};

// A texture by name, or pixels made while the game runs (a downloaded picture, a video), drawn through a
// window of texture coordinates.
class RawImage : public Graphic {
public:
    std::string texture;
    // When set, drawn in place of the named texture.
    std::shared_ptr<const Texture> pixels;
    Rect uvRect{0, 0, 1, 1};

    static void BindFields(Fields<RawImage>& f);
};

enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

constexpr auto EnumNames(TextAnchor) {
    return std::array{std::pair{TextAnchor::UpperLeft, "UpperLeft"},
                      std::pair{TextAnchor::UpperCenter, "UpperCenter"},
                      std::pair{TextAnchor::UpperRight, "UpperRight"},
                      std::pair{TextAnchor::MiddleLeft, "MiddleLeft"},
                      std::pair{TextAnchor::MiddleCenter, "MiddleCenter"},
                      std::pair{TextAnchor::MiddleRight, "MiddleRight"},
                      std::pair{TextAnchor::LowerLeft, "LowerLeft"},
                      std::pair{TextAnchor::LowerCenter, "LowerCenter"},
                      std::pair{TextAnchor::LowerRight, "LowerRight"}};
}

// A text in the rectangle. Sizes are in canvas units; with bestFit the renderer picks the largest size
// in minFontSize..maxFontSize that fits the rectangle.
class Text : public Graphic {
public:
    // Larger than any screen; glyphs are rasterised at the size asked for.
    static constexpr int kMaxFontSize = 1000;

    std::string text;
    int fontSize = 14;
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool bestFit = false;
    int minFontSize = 10;
    int maxFontSize = 40;

    static void BindFields(Fields<Text>& f);
};

}  // namespace engine
