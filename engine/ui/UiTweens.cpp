#include "engine/ui/UiTweens.h"

#include "engine/tween/Tweens.h"
#include "engine/ui/Graphic.h"

namespace engine {

TweenHandle UiTweens::FillAmount(Image& image, float end, float duration) {
    // The handle ends the tween when the image goes, so the captured pointer is never used after it.
    return Tweens::To(
        image, [&image] { return image.fillAmount(); }, [&image](float v) { image.SetFillAmount(v); }, end,
        duration);
}

}  // namespace engine
