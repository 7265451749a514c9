// What the renderer reads of a ModelView: its objects in its own space, seen from its camera, and absent
// from the world's frame.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/render/BlobShadow.h"
#include "engine/render/MaterialPropertyBlock.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderScene.h"
#include "engine/scene/Transform.h"
#include "engine/ui/ModelView.h"
#include "engine/ui/UiTestSupport.h"

namespace engine {
namespace {

class ModelViewRenderTest : public testing::UiTest {
protected:
    ModelViewRenderTest() {
        RegisterRenderComponents();
        // A panel the UI moves and scales, as a screen's layout and its opening tween do.
        panel = Make("Panel", canvas, {200, -300}, {400, 400});
        panel->transform()->SetLocalScale({0.5f, 0.5f, 1});
        view = Make("Preview", panel->gameObject(), {}, {300, 300})->gameObject()->AddComponent<ModelView>();
    }

    MeshRenderer* Mesh(const char* name, Transform* parent, Vector3 at) {
        GameObject* o = world.CreateGameObject(name);
        o->transform()->SetParent(parent, false);
        o->transform()->SetLocalPosition(at);
        return o->AddComponent<MeshRenderer>();
    }

    RenderFrame GatherView() {
        RenderFrame frame;
        RenderScene::GatherModelView(world, *view, 1, frame);
        return frame;
    }

    // Where the frame's view puts a point of the ModelView's space on the screen, from -1 to 1 each way.
    static Vector2 Ndc(const RenderFrame& frame, Vector3 point) {
        const Vector3 p = (frame.projection * frame.view).MultiplyPoint(point);
        return {p.x, p.y};
    }

    RectTransform* panel = nullptr;
    ModelView* view = nullptr;
};

// The default camera looks from (0, 1, 6) at (0, 1, 0) with 30 degrees from top to bottom: at depth 6,
// tan(15 degrees) * 6 is half the rectangle's height. It faces -z, so +x is on the screen's left.
TEST_F(ModelViewRenderTest, ChildrenAreSeenInTheViewsOwnSpaceWhateverTheLayout) {
    MeshRenderer* body = Mesh("Body", view->transform(), {1, 2, 0});
    body->transform()->SetLocalScale({0.5f, 1, 0.5f});
    MeshRenderer* hat = Mesh("Hat", body->transform(), {0, 0.5f, 0});
    MaterialPropertyBlock block;
    block.SetColor(MaterialPropertyBlock::PropertyToID("_Color"), Color::red());
    block.SetTexture(MaterialPropertyBlock::PropertyToID("_MainTex"), "Straw");
    hat->SetPropertyBlock(block);

    const float edge = 1 / (6 * std::tan(15 * Mathf::Deg2Rad));
    for (const Vector3 panelScale : {Vector3{0.5f, 0.5f, 1}, Vector3{0, 0, 0}}) {
        SCOPED_TRACE(panelScale.x);
        panel->transform()->SetLocalScale(panelScale);
        const RenderFrame frame = GatherView();
        ASSERT_EQ(frame.batches.size(), 2u);
        ASSERT_EQ(frame.batches[0].instances.size(), 1u);
        const Matrix4x4& model = frame.batches[0].instances[0].model;
        const Vector2 at = Ndc(frame, model.MultiplyPoint3x4(Vector3::zero()));
        EXPECT_NEAR(at.x, -edge, 1e-4f);
        EXPECT_NEAR(at.y, edge, 1e-4f);
        EXPECT_NEAR(model.m(0, 0), 0.5f, 1e-5f) << "the UI's scale reached the 3D object";
        EXPECT_NEAR(model.m(1, 1), 1, 1e-5f);

        const RenderBatch& hats = frame.batches[1];
        EXPECT_EQ(hats.texture, "Straw");
        ASSERT_EQ(hats.instances.size(), 1u);
        EXPECT_EQ(hats.instances[0].color, Color::red());
        EXPECT_NEAR(hats.instances[0].model.m(1, 3), 2.5f, 1e-5f);
    }
}

TEST_F(ModelViewRenderTest, TheCameraAndLightComeFromTheView) {
    view->fieldOfView = 60;
    view->cameraPosition = {4, 1, 0};
    view->cameraTarget = {0, 1, 0};
    view->lightDirection = {0, -2, 0};
    view->ambient = Color(0.2f, 0.3f, 0.4f, 1);
    RenderFrame frame;
    RenderScene::GatherModelView(world, *view, 2, frame);
    // From +x looking at the origin: the point (0, 1, 1) lies to the right of the middle.
    const Vector2 at = Ndc(frame, {0, 1, 1});
    EXPECT_NEAR(at.x, 1 / (4 * std::tan(30 * Mathf::Deg2Rad)) / 2, 1e-4f);
    EXPECT_NEAR(at.y, 0, 1e-4f);
    EXPECT_EQ(frame.lightDirection, Vector3(0, -1, 0));
    EXPECT_EQ(frame.ambient, Color(0.2f, 0.3f, 0.4f, 1));
    EXPECT_FALSE(frame.fog);

    view->lightDirection = Vector3::zero();
    RenderScene::GatherModelView(world, *view, 2, frame);
    EXPECT_EQ(frame.lightDirection, ModelView::kDefaultLightDirection.normalized());
}

TEST_F(ModelViewRenderTest, TheWorldLeavesOutWhatLiesBelowAView) {
    Mesh("Track", nullptr, {0, 0, 10});
    Mesh("Body", view->transform(), {});
    Mesh("Hat", view->transform()->Find("Body"), {0, 1, 0});
    RenderFrame frame;
    RenderScene::Gather(world, 1, frame);
    EXPECT_EQ(frame.instanceCount(), 1);
    EXPECT_FLOAT_EQ(frame.batches[0].instances[0].model.m(2, 3), 10);
    // Even a view that draws nothing keeps its objects out of the world.
    view->SetEnabled(false);
    RenderScene::Gather(world, 1, frame);
    EXPECT_EQ(frame.instanceCount(), 1);
    // Taken out from under it, an object is the world's again.
    view->transform()->Find("Body")->SetParent(nullptr);
    RenderScene::Gather(world, 1, frame);
    EXPECT_EQ(frame.instanceCount(), 3);
}

TEST_F(ModelViewRenderTest, WhatIsHiddenGivesNothing) {
    MeshRenderer* body = Mesh("Body", view->transform(), {});
    MeshRenderer* hat = Mesh("Hat", body->transform(), {0, 1, 0});
    struct Case {
        const char* what;
        void (*hide)(ModelView&, MeshRenderer& body, MeshRenderer& hat);
        int shown;
    };
    const Case cases[] = {
        {"all shown", [](ModelView&, MeshRenderer&, MeshRenderer&) {}, 2},
        {"an inactive child",
         [](ModelView&, MeshRenderer&, MeshRenderer& h) { h.gameObject()->SetActive(false); }, 1},
        {"a disabled renderer", [](ModelView&, MeshRenderer& b, MeshRenderer&) { b.SetEnabled(false); }, 1},
        {"an inactive parent",
         [](ModelView&, MeshRenderer& b, MeshRenderer&) { b.gameObject()->SetActive(false); }, 0},
        {"an inactive view",
         [](ModelView& v, MeshRenderer&, MeshRenderer&) { v.gameObject()->SetActive(false); }, 0},
        {"a disabled view", [](ModelView& v, MeshRenderer&, MeshRenderer&) { v.SetEnabled(false); }, 0},
    };
    for (const Case& c : cases) {
        c.hide(*view, *body, *hat);
        EXPECT_EQ(GatherView().instanceCount(), c.shown) << c.what;
        for (Component* each :
             {static_cast<Component*>(view), static_cast<Component*>(body), static_cast<Component*>(hat)}) {
            each->gameObject()->SetActive(true);
            each->SetEnabled(true);
        }
    }
}

// A preview stands on no collider: its shadows lie on its own ground, the plane y = 0.
TEST_F(ModelViewRenderTest, AShadowLiesOnTheViewsGround) {
    GameObject* pet = Mesh("Pet", view->transform(), {1, 0, 0.5f})->gameObject();
    pet->AddComponent<BlobShadow>()->radius = 0.3f;
    RenderFrame frame = GatherView();
    ASSERT_EQ(frame.shadows.size(), 1u);
    EXPECT_EQ(frame.shadows[0].position, Vector3(1, 0, 0.5f));
    EXPECT_NEAR(frame.shadows[0].radius, 0.3f, 1e-5f);

    pet->transform()->SetLocalPosition({1, 2, 0.5f});
    frame = GatherView();
    ASSERT_EQ(frame.shadows.size(), 1u);
    EXPECT_EQ(frame.shadows[0].position, Vector3(1, 0, 0.5f));
    EXPECT_LT(frame.shadows[0].radius, 0.3f);

    // Below its ground, or beyond the shadow's reach, there is none.
    for (const float height : {-0.5f, 25.0f}) {
        pet->transform()->SetLocalPosition({1, height, 0.5f});
        EXPECT_TRUE(GatherView().shadows.empty()) << height;
    }
}

TEST_F(ModelViewRenderTest, TheWorldAndTheViewReuseTheirFramesStorage) {
    Mesh("Track", nullptr, {0, 0, 10});
    Mesh("Body", view->transform(), {});
    RenderFrame worldFrame, viewFrame;
    RenderScene::Gather(world, 1, worldFrame);
    RenderScene::GatherModelView(world, *view, 1, viewFrame);
    const RenderInstance* worldStorage = worldFrame.batches[0].instances.data();
    const RenderInstance* viewStorage = viewFrame.batches[0].instances.data();
    for (int i = 0; i < 3; ++i) {
        RenderScene::Gather(world, 1, worldFrame);
        RenderScene::GatherModelView(world, *view, 1, viewFrame);
    }
    EXPECT_EQ(worldFrame.batches[0].instances.data(), worldStorage);
    EXPECT_EQ(viewFrame.batches[0].instances.data(), viewStorage);
    EXPECT_EQ(viewFrame.instanceCount(), 1);
}

}  // namespace
}  // namespace engine
