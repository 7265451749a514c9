/*
 * Turns a number of seconds into the countdown's text and decides when the last-seconds warning
 * runs. SetLayout compares the new text with the one on the label, so the label itself remembers
 * what was shown last and repeated calls within the same second warn no more.
 */
#include "game/ui/UiRemainTimeToPlay.h"

#include <algorithm>
#include <string>

#include "engine/data/FieldTable.h"
#include "engine/math/Mathf.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Tweens.h"
#include "game/audio/SoundManager.h"
#include "game/core/Helper.h"

void UiRemainTimeToPlay::ActiveUI(bool isActive) {
    gameObject()->SetActive(isActive);
    if (txtTime) txtTime->color = engine::Color::white();
}

void UiRemainTimeToPlay::SetLayout(float time) {
    timeRemain = std::max(time, 0.0f);
    const int seconds = engine::Mathf::RoundToInt(timeRemain);
    const std::string shown = Helper::FormatTime(seconds / 60, seconds % 60, false);
    if (!txtTime) return;
    // Has to come before the text is replaced, or no change would be seen. Going from 5.2 to 4.9
    // keeps the text at five seconds, so nothing runs; the step to four warns.
    if (timeRemain < 5 && shown != txtTime->text) RunFxOverTime();
    txtTime->text = shown;
}

void UiRemainTimeToPlay::RunFxOverTime() {
    if (txtTime) {
        txtTime->color = engine::Color::red();
        engine::Tweens::PunchScale(*txtTime->transform(), engine::Vector3(1.2f, 1.2f, 1.2f), 0.2f, 5, 1);
    }
    if (SoundManager* sound = SoundManager::Instance()) sound->PlaySoundOverTime();
}

void UiRemainTimeToPlay::BindFields(engine::Fields<UiRemainTimeToPlay>& f) {
    f.Field("txtTime", &UiRemainTimeToPlay::txtTime)
        .Field("imgTimeRunner", &UiRemainTimeToPlay::imgTimeRunner)
        .Field("timeRemain", &UiRemainTimeToPlay::timeRemain);
}
