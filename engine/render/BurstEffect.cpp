// The effect's size over its life: up to the peak at 30 %, then down to zero.
#include "engine/render/BurstEffect.h"

#include "engine/data/FieldTable.h"
#include "engine/math/Mathf.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"

namespace engine {

namespace {
constexpr float kPeakShare = 0.3f;
}

void BurstEffect::OnEnable() {
    // OnDisable puts this size back; without that, a replay would take the shrunken scale as its
    // full size.
    size_ = transform()->localScale();
    elapsed_ = 0;
}

void BurstEffect::OnDisable() {
    transform()->SetLocalScale(size_);
}

void BurstEffect::Update() {
    elapsed_ += Time::deltaTime();
    // Past this test elapsed_ is below duration, so a zero duration never reaches the division and
    // share stays under 1.
    if (!(elapsed_ < duration)) {
        gameObject()->SetActive(false);
        return;
    }
    const float share = elapsed_ / duration;
    // With the default fields, 0.07 s gives share 0.2 and scale 1.4; share 0.65, halfway down,
    // gives 0.8.
    const float scale = share < kPeakShare
                            ? Mathf::Lerp(1.0f, growth, share / kPeakShare)
                            : Mathf::Lerp(growth, 0.0f, (share - kPeakShare) / (1 - kPeakShare));
    transform()->SetLocalScale(size_ * scale);
}

void BurstEffect::BindFields(Fields<BurstEffect>& f) {
    f.Field("duration", &BurstEffect::duration).Field("growth", &BurstEffect::growth);
}

}  // namespace engine
