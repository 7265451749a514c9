// The one-time rate prompt: five stars and a confirm button. Five stars send the player to the game's
// page in the store; fewer simply close it. It also offers the platform's in-app review flow. A scene
// singleton made from its template on first use; it opens without the screen base, so observers hear of
// its object's activation (UiEvents).
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/data/FieldsFwd.h"
#include "engine/object/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "game/core/Singleton.h"
#include "game/ui/InAppReview.h"

class PopupRateGame : public Singleton<PopupRateGame> {
public:
    static constexpr SingletonAttribute kSingleton{"Popup/PopupRateGame", true};

    engine::Ref<engine::Button> btnConfirm;
    // The star buttons, left to right.
    std::vector<engine::Ref<engine::Button>> listBtnStar;
    // Two pictures: 0 the empty star, 1 the full one.
    std::vector<std::string> listSprStar;
    // The star pictures, in the order of the buttons.
    std::vector<engine::Ref<engine::Image>> listImgStar;
    // Stars chosen; 0 is none.
    int star = 0;
    // The review service reached and the request last made (ShowReview).
    InAppReview review;

    bool IsShow() const { return isShow; }
    void SetIsShow(bool value) { isShow = value; }

    // Wires each star button to its count and empties every star.
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

    // Opens the prompt.
    void Show();
    // Fills the first `stars` stars and empties the rest, with a click; the last choice counts.
    void OnClickStar(int stars);
    // The confirm: nothing without a star; five stars open the store page first; then the prompt closes
    // with a click (nothing once its object is gone).
    void Hide();
    // The in-app review flow; a failure calls errorAction (when given).
    void ShowReview(std::function<void()> errorAction);
    void Complete(const ReviewRequest& request, const std::function<void()>& errorAction);

    static void BindFields(engine::Fields<PopupRateGame>& f);

    static constexpr int kFullStars = 5;

protected:
    // Binds the confirm button.
    void OnAwake() override;

private:
    // The picture of listSprStar at `index`, or empty (logged) when the list is short.
    std::string StarPicture(size_t index) const;

    bool isShow = false;
};
