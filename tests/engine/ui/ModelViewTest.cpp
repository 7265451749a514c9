// A ModelView in the UI: its place in the drawing order, the pointers it lets through and its scene data.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/data/SceneLoader.h"
#include "engine/ui/ModelView.h"
#include "engine/ui/UiTestSupport.h"

namespace engine {
namespace {

class ModelViewTest : public testing::UiTest {};

TEST_F(ModelViewTest, ItIsDrawnBetweenWhatComesBeforeAndAfterItAndTakesNoTaps) {
    Button* podium = MakeButton("Podium", canvas, {}, {400, 400});
    ModelView* view = Make("Preview", canvas, {}, {300, 300})->gameObject()->AddComponent<ModelView>();
    // A 3D child's graphic is no part of the UI.
    GameObject* body = world.CreateGameObject("Body");
    body->transform()->SetParent(view->transform(), false);
    body->AddComponent<Image>();
    MakeButton("Buy", canvas, {0, -100}, {200, 100});

    std::vector<std::string> drawn;
    for (const UiDrawItem& item : ui().DrawList())
        drawn.push_back(item.graphic->name());
    EXPECT_EQ(drawn, (std::vector<std::string>{"Podium", "Preview", "Buy"}));

    // A tap on the view reaches what lies under it; what lies over it takes its own.
    Tap(At({0, 100}));
    Tap(At({0, -100}));
    EXPECT_EQ(clicks, (std::vector<std::string>{"Podium", "Buy"}));
    EXPECT_EQ(ui().Raycast(At({0, 100})), podium->gameObject()->GetComponent<Image>());
}

TEST_F(ModelViewTest, SceneDataNamesTheCameraAndLight) {
    LoadResult r = SceneLoader::LoadText(R"({"objects": [{"name": "Preview", "components": [
        {"type": "ModelView", "fields": {"fieldOfView": 40, "cameraPosition": [0, 2, 5],
         "cameraTarget": [0, 0.5, 0], "lightDirection": [1, -1, 0], "ambient": "#808080"}}]}]})",
                                         "shop.json", world.resources());
    ASSERT_TRUE(r.ok()) << r.error;
    const auto* view = r.tree.roots()[0]->GetComponent<ModelView>();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->fieldOfView, 40);
    EXPECT_EQ(view->cameraPosition, Vector3(0, 2, 5));
    EXPECT_EQ(view->cameraTarget, Vector3(0, 0.5f, 0));
    EXPECT_EQ(view->lightDirection, Vector3(1, -1, 0));
    EXPECT_NEAR(view->ambient.r, 0.502f, 1e-3f);
    EXPECT_FALSE(view->raycastTarget);

    const LoadResult bad = SceneLoader::LoadText(
        R"({"objects": [{"name": "Preview", "components": [{"type": "ModelView", "fields": {"fieldOfView": 0}}]}]})",
        "shop.json", world.resources());
    EXPECT_FALSE(bad.ok());
    EXPECT_NE(bad.error.find("fieldOfView"), std::string::npos) << bad.error;
}

}  // namespace
}  // namespace engine
