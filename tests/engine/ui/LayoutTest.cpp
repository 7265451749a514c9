/*
 * Checks where UI rectangles land on the screen, the order graphics are drawn in, and where image
 * and sprite sizes come from. Each test builds objects under the canvas of the shared fixture,
 * changes their fields and reads the results straight back. No frame runs in between, so the
 * layout and the draw list must follow the fields at the moment they are asked for. Screen pixels
 * start at the lower left corner with y upwards.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/ui/RectTransform.h"
#include "engine/ui/UiTestSupport.h"
#include "support/ContentFolder.h"

namespace engine {
namespace {

// DrawnNames turns the draw list into names, so an order can be compared with a plain list and a
// mismatch prints readably.
class LayoutTest : public testing::UiTest {
protected:
    std::vector<std::string> DrawnNames() {
        std::vector<std::string> out;
        for (const UiDrawItem& item : ui().DrawList())
            out.push_back(item.graphic->name());
        return out;
    }
};

::testing::AssertionResult Near(const Rect& got, const Rect& want) {
    // The four differences share one tolerance of 1e-3. A NaN in any of them makes the comparison
    // below false, so it fails instead of passing unseen.
    const float error = std::fabs(got.x - want.x) + std::fabs(got.y - want.y) +
                        std::fabs(got.width - want.width) + std::fabs(got.height - want.height);
    if (error < 1e-3f) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "(" << got.x << ", " << got.y << ", " << got.width << ", " << got.height << ")";
}

TEST_F(LayoutTest, AnchorsPivotsAndPositionsPlaceTheRectangle) {
    Screen::SetResolution(1080, 1920);  // one pixel per unit
    // A panel inset by 40 units on every side: (40, 40) to (1040, 1880).
    RectTransform* panel = Make("Panel", canvas);
    // With the anchors spread over the parent, sizeDelta is added to the spanned size: 1080 - 80 =
    // 1000 wide and 1920 - 80 = 1840 high.
    panel->anchorMin = {0, 0};
    panel->anchorMax = {1, 1};
    panel->sizeDelta = {-80, -80};

    // The expected rectangle is its lower left corner in screen pixels, then its width and height.
    struct Case {
        const char* what;
        Vector2 anchorMin, anchorMax, pivot, position, size;
        Rect expected;
    };
    // The pivot lands on the anchor point plus the position. For the top right corner that is
    // (1040, 1880) + (-10, -10) = (1030, 1870); the pivot {1, 1} is the rectangle's own top right,
    // so its lower left is (930, 1820). Where the anchors are apart the size adds to the span: the
    // inset case gives 1000 - 20 = 980 by 1840 - 40 = 1800.
    const Case cases[] = {
        {"centre", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 100}, {440, 910, 200, 100}},
        {"centre, pivot bottom left",
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0, 0},
         {10, 20},
         {200, 100},
         {550, 980, 200, 100}},
        {"top right corner", {1, 1}, {1, 1}, {1, 1}, {-10, -10}, {100, 50}, {930, 1820, 100, 50}},
        {"bottom left corner, pivot centre",
         {0, 0},
         {0, 0},
         {0.5f, 0.5f},
         {0, 0},
         {100, 100},
         {-10, -10, 100, 100}},
        {"stretch, inset", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, -40}, {50, 60, 980, 1800}},
        {"stretch, pivot top left, moved", {0, 0}, {1, 1}, {0, 1}, {5, -5}, {0, 0}, {45, 35, 1000, 1840}},
        {"top bar", {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 120}, {40, 1760, 1000, 120}},
    };
    // One child serves all the cases. Each case sets all five fields, so nothing is left over from
    // the one before.
    RectTransform* child = Make("Child", panel->gameObject());
    for (const Case& c : cases) {
        child->anchorMin = c.anchorMin;
        child->anchorMax = c.anchorMax;
        child->pivot = c.pivot;
        child->anchoredPosition = c.position;
        child->sizeDelta = c.size;
        EXPECT_TRUE(Near(child->GetScreenRect(), c.expected)) << c.what;
    }

    // Scale turns about the pivot and carries to the children.
    child->anchorMin = child->anchorMax = {0.5f, 0.5f};
    // The pivot sits on the panel's centre, (540, 960). Doubling the scale therefore leaves the
    // lower left corner there and grows 100 x 50 to 200 x 100.
    child->pivot = {0, 0};
    child->anchoredPosition = {};
    child->sizeDelta = {100, 50};
    child->transform()->SetLocalScale({2, 2, 1});
    EXPECT_TRUE(Near(child->GetScreenRect(), {540, 960, 200, 100}));
    // Worked in the child's own units, the centre (50, 25) plus (10, 0) less half the size (5, 5)
    // is (55, 20). The child's scale doubles that to (110, 40) from its corner, giving (650,
    // 1000), and doubles the size to 20 x 20.
    RectTransform* grandchild = Make("Grandchild", child->gameObject(), {10, 0}, {10, 10});
    EXPECT_TRUE(Near(grandchild->GetScreenRect(), {650, 1000, 20, 20}));

    // Without a RectTransform an object fills its parent.
    GameObject* plain = world.CreateGameObject("Plain");
    plain->transform()->SetParent(panel->transform());
    EXPECT_TRUE(Near(RectTransform::PlacementOf(*plain).screenRect(), {40, 40, 1000, 1840}));
}

// A wheel turned by its transform carries its slices round its pivot; a slice turned back stands
// upright, and fingers find the turned rectangles where they are drawn.
TEST_F(LayoutTest, TurningAnObjectTurnsItsChildrenAboutItsPivot) {
    Screen::SetResolution(1080, 1920);  // one pixel per unit
    RectTransform* wheel = Make("Wheel", canvas, {}, {400, 400});
    RectTransform* slice = Make("Slice", wheel->gameObject(), {0, 100}, {200, 20});
    // The images give Raycast something to hit. The slice is the wheel's child and so lies over
    // it.
    wheel->gameObject()->AddComponent<Image>();
    slice->gameObject()->AddComponent<Image>();
    // The wheel's centre is (540, 960), so the slice is centred on (540, 1060).
    EXPECT_TRUE(Near(slice->GetScreenRect(), {440, 1050, 200, 20})) << "unturned as before";

    wheel->transform()->SetLocalEulerAngles({0, 0, 90});  // anticlockwise: the top goes left
    const UiPlacement turned = slice->placement();
    // The origin is the slice's pivot on the screen. The quarter turn takes its offset from the
    // wheel's centre from (0, 100) to (-100, 0), hence (440, 960).
    EXPECT_NEAR(turned.origin.x, 440, 1e-3f);
    EXPECT_NEAR(turned.origin.y, 960, 1e-3f);
    EXPECT_NEAR(turned.angle, 90, 1e-3f);
    EXPECT_TRUE(Near(turned.screenRect(), {430, 860, 20, 200})) << "the bounds of the turned bar";
    // The same centre with the size before turning: 440 - 100 = 340 and 960 - 10 = 950.
    EXPECT_TRUE(Near(turned.unturnedScreenRect(), {340, 950, 200, 20})) << "laid out before the turn";
    // This point is 80 pixels above the slice's centre, inside the upright bar but outside its
    // unturned rectangle, so a hit test that ignored the angle would miss the slice.
    EXPECT_EQ(ui().Raycast({440, 1040}), slice->GetComponent<Image>()) << "on the turned bar";
    EXPECT_EQ(ui().Raycast({540, 1060}), wheel->GetComponent<Image>()) << "where the bar was before";

    // SetRotation sets the rotation in the world, not relative to the wheel, which stays at 90
    // degrees.
    slice->transform()->SetRotation(Quaternion::identity());
    // The remainder brings the angle into -180 to 180, so a full turn of 360 counts as 0 too.
    EXPECT_NEAR(std::remainder(slice->placement().angle, 360.0f), 0, 1e-3f);
    EXPECT_TRUE(Near(slice->GetScreenRect(), {340, 950, 200, 20})) << "upright where the turn carried it";
}

TEST_F(LayoutTest, CanvasScalesItsReferenceResolutionToTheScreen) {
    auto* c = canvas->GetComponent<Canvas>();
    RectTransform* box = Make("Box", canvas, {100, 0}, {200, 100});
    RectTransform* full = Make("Full", canvas, {}, {0, 0});
    full->anchorMin = {0, 0};
    full->anchorMax = {1, 1};

    EXPECT_FLOAT_EQ(c->scaleFactor(), 0.5f);  // 540 x 960 against 1080 x 1920
    // At half a pixel per unit the centre is 270 + 50 = 320, and half the width of 100 pixels puts
    // the left edge at 270.
    EXPECT_TRUE(Near(box->GetScreenRect(), {270, 455, 100, 50}));

    // A square screen: matching the width, the height or half of each.
    Screen::SetResolution(1080, 1080);
    // The width alone gives 1080 / 1080 = 1 and the height alone 1080 / 1920 = 0.5625. Half of
    // each is their geometric mean, sqrt(0.5625) = 0.75; a plain average would give 0.78125.
    for (auto [match, scale] : {std::pair{0.0f, 1.0f}, std::pair{1.0f, 0.5625f}, std::pair{0.5f, 0.75f}}) {
        c->matchWidthOrHeight = match;
        EXPECT_FLOAT_EQ(c->scaleFactor(), scale) << match;
        EXPECT_TRUE(Near(full->GetScreenRect(), {0, 0, 1080, 1080})) << match;
        // The left edge stays at 540 for every scale, because the offset of 100 units and half the
        // width of 200 cancel out.
        EXPECT_TRUE(Near(box->GetScreenRect(), {540, 540 - 50 * scale, 200 * scale, 100 * scale})) << match;
    }

    GameObject* late = world.CreateGameObject("Late");
    // Inactive before the canvas is added, so the bad reference is in place when the canvas first
    // wakes.
    late->SetActive(false);
    auto* lateCanvas = late->AddComponent<Canvas>();  // asleep until its object is active
    lateCanvas->referenceResolution = {-5, 10};
    lateCanvas->matchWidthOrHeight = 1;
    EXPECT_FLOAT_EQ(lateCanvas->scaleFactor(), 0.5625f);  // an unusable reference counts as 1080 x 1920
    late->SetActive(true);
    EXPECT_TRUE(
        log.Contains("Canvas 'Late': reference resolution -5 x 10 is not usable; 1080 x 1920 is used"));
    // Waking also writes the fallback into the field; until then only scaleFactor made up for the
    // bad value.
    EXPECT_EQ(lateCanvas->referenceResolution, Vector2(1080, 1920));
}

TEST_F(LayoutTest, DrawOrderFollowsCanvasOrderThenHierarchy) {
    MakeImage("A", canvas);
    Image* b = MakeImage("B", canvas);
    MakeImage("B1", b->gameObject());
    // C is hidden through its object and D through its component; neither may appear in the draw
    // list.
    MakeImage("C", canvas)->gameObject()->SetActive(false);
    MakeImage("D", canvas)->SetEnabled(false);

    GameObject* overlay = world.CreateGameObject("Overlay");
    overlay->AddComponent<Canvas>()->sortingOrder = 5;
    MakeImage("Top", overlay);
    GameObject* under = world.CreateGameObject("Under");
    under->AddComponent<Canvas>()->sortingOrder = -1;
    MakeImage("Bottom", under);
    // A canvas inside another is drawn in its own place in the order.
    GameObject* nested = Make("Nested", canvas)->gameObject();
    nested->AddComponent<Canvas>()->sortingOrder = 9;
    MakeImage("Popup", nested);

    EXPECT_EQ(DrawnNames(), (std::vector<std::string>{"Bottom", "A", "B", "B1", "Top", "Popup"}));
    // Last among the siblings puts A after B and B's child, but Popup still follows, since its own
    // canvas has the higher order.
    canvas->transform()->Find("A")->SetAsLastSibling();
    EXPECT_EQ(DrawnNames(), (std::vector<std::string>{"Bottom", "B", "B1", "A", "Top", "Popup"}));
    // Now below the -1 of the canvas Under, so Top is drawn before Bottom.
    overlay->GetComponent<Canvas>()->sortingOrder = -2;
    EXPECT_EQ(DrawnNames(), (std::vector<std::string>{"Top", "Bottom", "B", "B1", "A", "Popup"}));
}

TEST_F(LayoutTest, ImageFillClampsAndNativeSizeComesFromTheSpriteRegistry) {
    Image* image = MakeImage("Bar", canvas);
    // NaN needs its own case, because it compares false with both ends of a range and could slip
    // through a plain clamp. It has to become 0.
    for (auto [given, kept] : {std::pair{0.25f, 0.25f}, std::pair{-0.5f, 0.0f}, std::pair{1.7f, 1.0f},
                               std::pair{std::nanf(""), 0.0f}}) {
        image->SetFillAmount(given);
        EXPECT_EQ(image->fillAmount(), kept) << given;
    }

    Sprites::SetSize("coin", {64, 32});
    auto* rect = image->GetComponent<RectTransform>();
    // Stretched anchors would add the sprite's size to the parent's span, so SetNativeSize has to
    // bring the anchors together as well as set the size.
    rect->anchorMin = {0, 0};
    rect->anchorMax = {1, 1};
    image->sprite = "coin";
    image->SetNativeSize();
    EXPECT_EQ(rect->anchorMax, Vector2(0, 0));
    EXPECT_EQ(rect->sizeDelta, Vector2(64, 32));
    // A sprite without a known size leaves the rectangle as it was and logs the reason.
    image->sprite = "gem";
    image->SetNativeSize();
    EXPECT_EQ(rect->sizeDelta, Vector2(64, 32));
    EXPECT_TRUE(log.Contains("Image 'Bar': sprite 'gem' has no known size; size unchanged"));

    image->sprite = "coin";
    EXPECT_TRUE(Near(image->AspectRect({0, 0, 200, 200}), {0, 0, 200, 200}));
    image->preserveAspect = true;
    // The sprite is twice as wide as high, so 200 wide allows 100 high, and the spare 100 is split
    // evenly above and below. In the next case the height of 50 limits the width to 100, and the
    // spare 200 moves x from 10 to 110.
    EXPECT_TRUE(Near(image->AspectRect({0, 0, 200, 200}), {0, 50, 200, 100}));
    EXPECT_TRUE(Near(image->AspectRect({10, 0, 300, 50}), {110, 0, 100, 50}));
}

// Sizes come from the recipe files' names and sizes; entries without both are skipped, and a file that
// is not a recipe file is logged.
TEST_F(LayoutTest, SpriteSizesAreReadFromTheRecipeFiles) {
    testing::ContentFolder folder;
    folder.Write("sprites/a.json", R"({"sprites": [{"name": "Star", "size": [48, 40], "shapes": []},
                                                 {"name": "NoSize"}, {"size": [1, 1]}]})");
    folder.Write("sprites/b.json", "[1, 2]");
    // Only Star has both a name and a size, so the count is 1, and the file that cannot be used
    // does not stop the other from being read.
    EXPECT_EQ(Sprites::LoadSizes(folder.path() + "/sprites"), 1);
    EXPECT_EQ(Sprites::SizeOf("Star"), Vector2(48, 40));
    EXPECT_FALSE(Sprites::SizeOf("NoSize"));
    EXPECT_TRUE(log.Contains("Sprite sizes: " + folder.path() + "/sprites/b.json is not"));
}

}  // namespace
}  // namespace engine
