// The screens as the game's own content lays them out, on the 540 x 960 reference screen.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "game/ui/PopupDialogCanvas.h"
#include "game/ui/UiController.h"
#include "game/ui/WaitingCanvas.h"
#include "tests/game/scenario/ScenarioFixture.h"

namespace game::testing {
namespace {

// The strip at the bottom of the screen where the ad banner is drawn.
constexpr float kBannerStrip = 84;
constexpr float kScreenWidth = 540, kScreenHeight = 960;

std::string PathOf(const engine::GameObject& object) {
    std::string path = object.name();
    for (const engine::Transform* t = object.transform()->parent(); t; t = t->parent())
        path = t->gameObject()->name() + "/" + path;
    return path;
}

bool Overlap(const engine::Rect& a, const engine::Rect& b) {
    return a.xMin() < b.xMax() && b.xMin() < a.xMax() && a.yMin() < b.yMax() && b.yMin() < a.yMax();
}

class ScreenLayoutContentTest : public ScenarioTest {
protected:
    UiController& ui() const { return *GameManager::Instance()->uiController; }
    static engine::Rect RectOf(const engine::GameObject& object) {
        return engine::RectTransform::PlacementOf(object).screenRect();
    }
    // The objects under `root` whose graphics are drawn over the point, back to front.
    std::vector<std::string> DrawnAt(engine::Vector2 point, const engine::GameObject& root) {
        std::vector<std::string> names;
        for (const engine::UiDrawItem& item : world.Get<engine::UiSystem>().DrawList()) {
            const engine::GameObject& object = *item.graphic->gameObject();
            bool under = false;
            for (const engine::Transform* t = object.transform(); t && !under; t = t->parent())
                under = t == root.transform();
            if (under && item.screenRect().Contains(point)) names.push_back(object.name());
        }
        return names;
    }
};

// Every graphic of every screen, shown or not (the gift box, the reward's coins, the celebration), and
// of both popups stays above the banner's strip; only backdrops that cover the whole screen reach into it.
TEST_F(ScreenLayoutContentTest, NothingButBackdropsReachesIntoTheBannerStrip) {
    OpenLobby();
    ASSERT_NE(PopupDialogCanvas::Instance(), nullptr);
    ASSERT_NE(WaitingCanvas::Instance(), nullptr);
    std::set<std::string> checked;
    for (engine::Graphic* graphic : world.FindObjectsOfType<engine::Graphic>(true)) {
        const engine::Rect rect = engine::RectTransform::PlacementOf(*graphic->gameObject()).screenRect();
        const bool backdrop = rect.xMin() <= 0.5f && rect.yMin() <= 0.5f &&
                              rect.xMax() >= kScreenWidth - 0.5f && rect.yMax() >= kScreenHeight - 0.5f;
        if (backdrop) continue;
        const std::string path = PathOf(*graphic->gameObject());
        checked.insert(path);
        EXPECT_GE(rect.yMin(), kBannerStrip - 0.5f) << path;
    }
    // The two lowest buttons of the game were among them.
    EXPECT_TRUE(checked.contains("UI/Lobby/Play"));
    EXPECT_TRUE(checked.contains("PopupDialogCanvas/Panel/Close"));
}

// The gift box comes and goes; its place in the lobby's left column is kept by a tile of its own.
TEST_F(ScreenLayoutContentTest, TakingTheGiftLeavesATileInItsPlace) {
    OpenLobby();
    UiMainLobby& lobby = *ui().uiMainLobby;
    ASSERT_TRUE(lobby.btnGift->gameObject()->activeSelf());  // a first start offers it
    const engine::Vector2 place = RectOf(*lobby.btnGift->gameObject()).center();
    lobby.OnRewardGift(1);
    ui().popupRewardEndGame->OnBackPressed();
    Frame();
    EXPECT_FALSE(lobby.btnGift->gameObject()->activeSelf());
    EXPECT_FALSE(DrawnAt(place, *lobby.gameObject()).empty());
}

// Once the revive offer has run out, its place on the lose screen's card says so.
TEST_F(ScreenLayoutContentTest, TheLoseCardShowsWhenTheReviveHasRunOut) {
    OpenLobby();
    TapPlay();
    Playermove::gameflag = 0;
    ASSERT_TRUE(FramesUntil([&] { return InState(GameState::END_GAME); }, 3 * 60));
    UiLose& lose = *ui().uiLose;
    const engine::Vector2 place = RectOf(*lose.btnSkipLevel->gameObject()).center();
    ASSERT_TRUE(FramesUntil([&] { return !lose.btnSkipLevel->gameObject()->activeSelf(); }, 11 * 60));
    std::vector<std::string> drawn = DrawnAt(place, *lose.gameObject());
    std::erase(drawn, lose.name());
    std::erase(drawn, std::string("Panel"));
    EXPECT_FALSE(drawn.empty());
}

// Offline, the no-internet popup stays readable under a toast.
TEST_F(ScreenLayoutContentTest, TheToastLeavesTheNoInternetPopupClear) {
    OpenLobby();
    ui().popupNoInternet->SetActive(true);
    PopupDialogCanvas& toast = *PopupDialogCanvas::Instance();
    toast.Show("No Internet!");
    const engine::GameObject* toastPanel = toast.text->transform()->parent()->gameObject();
    const engine::GameObject* popupPanel = ui().popupNoInternet->transform()->Find("Panel")->gameObject();
    EXPECT_FALSE(Overlap(RectOf(*toastPanel), RectOf(*popupPanel)));
}

}  // namespace
}  // namespace game::testing
