// A look of the sky: its two colours (the zenith and the horizon) and an optional pattern drawn over
// them in a third colour: soft clouds or small stars. Scenes keep several and put one into the
// RenderSettings (RenderSettings::SetSkybox). In scene data:
// {"topColor": "#4A90E2", "horizonColor": "#CFE6FA", "pattern": "Clouds", "patternColor": "#FFFFFF"}.
#pragma once

#include <array>
#include <utility>

#include "engine/data/FieldsFwd.h"
#include "engine/math/Color.h"

namespace engine {

enum class SkyPattern { None, Clouds, Stars };

constexpr auto EnumNames(SkyPattern) {
    return std::array{std::pair{SkyPattern::None, "None"}, std::pair{SkyPattern::Clouds, "Clouds"},
                      std::pair{SkyPattern::Stars, "Stars"}};
}

struct SkyMaterial {
    Color topColor{0.30f, 0.58f, 0.95f, 1};
    Color horizonColor{0.78f, 0.88f, 0.98f, 1};
    SkyPattern pattern = SkyPattern::None;
    Color patternColor = Color::white();

    static void BindFields(Fields<SkyMaterial>& f);
};

}  // namespace engine
