// Scenery that varies the look of a level: grass pieces on alternate sides of the track, one of three
// skies, one material out of a list, a tint of random hue. Each acts once, as its object comes alive.
#pragma once

#include <vector>

#include "engine/data/FieldsFwd.h"
#include "engine/math/Color.h"
#include "engine/object/Ref.h"
#include "engine/render/Material.h"
#include "engine/render/SkyMaterial.h"
#include "engine/scene/Component.h"

namespace engine {
class MeshRenderer;
}  // namespace engine

// Stands at x +3 while WAY::chon is odd (and makes it even), else at x -3. With GrassRandom2, which
// turns an even counter odd, pieces of the two kinds made in turn stand on alternate sides.
class GrassRandom : public engine::Component {
public:
    void Start() override;
};

// Stands at x +3 while WAY::chon is odd, else at x -3 (and makes it odd).
class GrassRandom2 : public engine::Component {
public:
    void Start() override;
};

// Makes one of three skies, drawn at random, the scene's sky.
class changeskybox : public engine::Component {
public:
    engine::SkyMaterial first, second, third;

    void Start() override;

    static void BindFields(engine::Fields<changeskybox>& f);
};

// Gives its renderer one material out of `x`, drawn at random, and switches the renderer on.
class randommas : public engine::Component {
public:
    std::vector<engine::Material> x;

    void Start() override;

    static void BindFields(engine::Fields<randommas>& f);

private:
    int choice_ = 0;
    engine::Ref<engine::MeshRenderer> render_;
};

// Tints its renderer through its property block ("_Color"), leaving the material as it is: with a hue
// drawn at random and the saturation and value of `mainColor`, or with `mainColor` itself.
class MaterialModifier : public engine::Component {
public:
    bool isRandom = true;
    // Hue 0, saturation 25 and value 87, far outside the usual 0 to 1: scenes set their own.
    engine::Color mainColor = engine::Color::HSVToRGB(0, 25, 87);

    void Awake() override;

    static void BindFields(engine::Fields<MaterialModifier>& f);
};

// A marker without behaviour.
class TestCompression : public engine::Component {};
