#include "game/ui/UIImageFill.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/data/FieldTable.h"
#include "engine/math/Mathf.h"
#include "engine/ui/UiTweens.h"

void UIImageFill::SetValue(float percent, float valueChangeTime) {
    percent = std::isnan(percent) ? 0.0f : engine::Mathf::Clamp01(percent);
    tween.Kill();
    if (!image) {
        engine::Log::Error(name() + ": UIImageFill has no image to fill");
        return;
    }
    // The engine keeps a fill amount a number at all times, so there is no broken fill to mend first.
    if (valueChangeTime <= 0)
        image->SetFillAmount(percent);
    else
        tween =
            engine::UiTweens::FillAmount(*image, percent, valueChangeTime).SetEase(engine::Ease::InOutCubic);
}

void UIImageFill::BindFields(engine::Fields<UIImageFill>& f) {
    f.Field("image", &UIImageFill::image);
}
