// The scene's surroundings: the ambient light every surface gets, linear fog towards the horizon and the
// sky's two colours (the zenith and the horizon; below the horizon the sky keeps the horizon colour),
// with an optional pattern over them (see SkyMaterial). One per scene is enough; the first enabled one on
// an active object holds (a level's over the main scene's when both have one, being created later: the
// last one created wins).
#pragma once

#include "engine/data/FieldsFwd.h"
#include "engine/math/Color.h"
#include "engine/render/SkyMaterial.h"
#include "engine/scene/Component.h"

namespace engine {

class World;

class RenderSettings final : public Component {
public:
    Color ambientLight{0.45f, 0.47f, 0.55f, 1};
    bool fog = true;
    Color fogColor{0.78f, 0.88f, 0.98f, 1};
    float fogStartDistance = 60;
    float fogEndDistance = 220;
    Color skyTopColor{0.30f, 0.58f, 0.95f, 1};
    Color skyHorizonColor{0.78f, 0.88f, 0.98f, 1};
    SkyPattern skyPattern = SkyPattern::None;
    Color skyPatternColor = Color::white();

    // The settings that hold in the world, or nullptr when it has none.
    static RenderSettings* Current(World& world);

    // Makes `sky` the scene's sky. The fog takes the sky's horizon colour, so that far things fade into
    // the sky behind them.
    void SetSkybox(const SkyMaterial& sky);

    static void BindFields(Fields<RenderSettings>& f);
};

}  // namespace engine
