/*
 * Keeps one chosen star count and lets the confirm button act on it. Start gives each star button
 * its own number, OnClickStar stores that number in star and redraws the row, and Hide reads it to
 * decide between ignoring the click, opening the store link and just closing. Observers are told
 * through the object's activation and deactivation, so Show and Hide only switch the object and
 * leave the event to OnEnable and OnDisable.
 */
#include "game/ui/PopupRateGame.h"

#include <utility>

#include "engine/core/Log.h"
#include "engine/data/FieldTable.h"
#include "engine/scene/GameObject.h"
#include "game/audio/SoundManager.h"
#include "game/services/ZorvikConfig.h"
#include "game/ui/UiEvents.h"
#include "sdk/links/LinkOpener.h"

namespace {
constexpr const char* kScreenName = "PopupRateGame";

void PlayButtonSound() {
    if (SoundManager* sound = SoundManager::Instance()) sound->PlaySoundButton();
}
}  // namespace

void PopupRateGame::OnAwake() {
    // A copy marked isDestroy gets neither Init nor the confirm handler.
    if (isDestroy) return;
    Init();
    if (btnConfirm) btnConfirm->onClick.Add([this] { Hide(); });
}

void PopupRateGame::Start() {
    for (size_t i = 0; i < listBtnStar.size(); ++i) {
        // Captured by value and counted from 1: the button at index 0 reports 1 star, the one at
        // index 4 reports 5, which equals kFullStars.
        const int stars = static_cast<int>(i) + 1;
        if (listBtnStar[i]) listBtnStar[i]->onClick.Add([this, stars] { OnClickStar(stars); });
        if (i < listImgStar.size() && listImgStar[i]) listImgStar[i]->sprite = StarPicture(0);
    }
    star = 0;
}

void PopupRateGame::OnEnable() {
    UiEvents::screenShown.Invoke(kScreenName, true);
}

void PopupRateGame::OnDisable() {
    // An object on its way out (the world ending) is not closed by anyone.
    if (!gameObject()->IsDestroyRequested()) UiEvents::screenShown.Invoke(kScreenName, false);
}

void PopupRateGame::Show() {
    isShow = true;
    gameObject()->SetActive(true);
}

void PopupRateGame::OnClickStar(int stars) {
    star = stars;
    // Both pictures are looked up once before the loop, so a short listSprStar logs once per
    // missing picture and click, not once per star. With stars = 3, images 0 to 2 turn full and
    // the others empty.
    const std::string empty = StarPicture(0);
    const std::string full = StarPicture(1);
    for (size_t i = 0; i < listImgStar.size(); ++i)
        if (listImgStar[i]) listImgStar[i]->sprite = static_cast<int>(i) < stars ? full : empty;
    PlayButtonSound();
}

void PopupRateGame::Hide() {
    if (star == 0) return;
    // The choice is acted on before the object check, so five stars open the page even when the
    // object is already gone; only the sound and the deactivation are then skipped.
    if (star == kFullStars) sdk::LinkOpener::Current().Open(ZorvikConfig::OPEN_LINK_RATE());
    if (!gameObject() || gameObject()->IsDestroyRequested()) return;
    PlayButtonSound();
    gameObject()->SetActive(false);
}

void PopupRateGame::ShowReview(std::function<void()> errorAction) {
    review.ShowReview(std::move(errorAction));
}

void PopupRateGame::Complete(const ReviewRequest& request, const std::function<void()>& errorAction) {
    InAppReview::Complete(request, errorAction);
}

std::string PopupRateGame::StarPicture(size_t index) const {
    if (index < listSprStar.size()) return listSprStar[index];
    engine::Log::Error(name() + ": PopupRateGame.listSprStar has no picture " + std::to_string(index) +
                       " (it needs the empty and the full star)");
    return {};
}

void PopupRateGame::BindFields(engine::Fields<PopupRateGame>& f) {
    f.Field("isShow", &PopupRateGame::isShow)
        .Field("btnConfirm", &PopupRateGame::btnConfirm)
        .Field("listBtnStar", &PopupRateGame::listBtnStar)
        .Field("listSprStar", &PopupRateGame::listSprStar)
        .Field("listImgStar", &PopupRateGame::listImgStar)
        .Field("star", &PopupRateGame::star)
        .Method("Show", &PopupRateGame::Show)
        .Method("OnClickStar", &PopupRateGame::OnClickStar)
        .Method("Hide", &PopupRateGame::Hide);
}
