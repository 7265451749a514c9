/*
 * Drives a ScrollSnap with a simulated finger, frame by frame, and checks the page it settles on,
 * its position in pages, the offset of its content and the page changes it reports. The fixture
 * builds the viewport and pages; the tests then drag, jump or hide the view and run enough frames
 * for the snap to end. Positions given to the finger are pixels, while the content moves in canvas
 * units, two to a pixel.
 */
#include <gtest/gtest.h>

#include "engine/ui/ScrollSnap.h"
#include "engine/ui/UiTestSupport.h"

namespace engine {
namespace {

// A full-screen viewport of three pages, each 1080 units (540 pixels) wide.
class ScrollSnapTest : public testing::UiTest {
protected:
    ScrollSnapTest() {
        RectTransform* viewport = Make("Viewport", canvas, {}, {0, 0});
        viewport->anchorMin = {0, 0};
        viewport->anchorMax = {1, 1};
        viewport->gameObject()->AddComponent<Image>();
        content = Make("Content", viewport->gameObject(), {}, {0, 0});
        content->anchorMin = {0, 0};
        content->anchorMax = {1, 1};
        // Page i lies i page widths to the right, so it is in view when the content's x is -1080 *
        // i.
        for (int i = 0; i < 3; ++i)
            MakeImage("Page" + std::to_string(i), content->gameObject(), {1080.0f * static_cast<float>(i), 0},
                      {1080, 1920});
        snap = viewport->gameObject()->AddComponent<ScrollSnap>();
        snap->content = content;
        // Each report is kept in order, so a page reported twice or too early shows up in the
        // list.
        snap->onPageChanged.Add([this](int page) { changes.push_back(page); });
    }

    // Finger 0 from x to x over `frames` frames of even steps, lifted where it stopped.
    void Drag(float fromX, float toX, int frames) {
        // The press gets a frame of its own before the finger moves. With `frames` at 0 the loop
        // is skipped, and the whole way is covered by the lift alone.
        input().FingerDown(0, {fromX, 480});
        Frames(1);
        for (int i = 1; i <= frames; ++i) {
            input().FingerMove(
                0, {fromX + (toX - fromX) * static_cast<float>(i) / static_cast<float>(frames), 480});
            Frames(1);
        }
        input().FingerUp(0, {toX, 480});
        Frames(1);
    }

    RectTransform* content = nullptr;
    ScrollSnap* snap = nullptr;
    std::vector<int> changes;
};

TEST_F(ScrollSnapTest, ReleaseSnapsToNearestOrNextPageAndReportsEachSettleOnce) {
    struct Case {
        const char* what;
        float fromX, toX;
        int frames;
        int page;
    };
    // The cases build on each other: each drag starts from the page the last one settled on, here
    // 0, so their order matters. The first moves 300 of 540 pixels, about 0.56 of a page; the
    // third moves 160, about 0.3, and still turns the page; the fourth moves only 90, but in three
    // frames.
    const Case cases[] = {
        {"slow, more than half a page: the nearest page", 400, 100, 30, 1},
        {"slow and short: back where it began", 300, 250, 10, 1},
        {"slow but far enough: the next page", 400, 240, 40, 2},
        {"short and fast: the next page back", 200, 290, 3, 1},
        {"fast past the first page: it stops there", 100, 500, 2, 0},
        {"a short swipe within one frame", 400, 300, 0, 1},
    };
    std::vector<int> expected;
    for (const Case& c : cases) {
        Drag(c.fromX, c.toX, c.frames);
        EXPECT_FALSE(snap->isDragging());
        Frames(60);
        // A report is due only when the page differs from the last one, so the second case adds
        // nothing and the six drags give 1, 2, 1, 0, 1.
        if (expected.empty() || expected.back() != c.page) expected.push_back(c.page);
        EXPECT_EQ(snap->currentPage(), c.page) << c.what;
        EXPECT_FLOAT_EQ(snap->position(), static_cast<float>(c.page)) << c.what;
        EXPECT_FLOAT_EQ(content->anchoredPosition.x, -1080.0f * static_cast<float>(c.page)) << c.what;
        EXPECT_EQ(changes, expected) << c.what;
    }
}

TEST_F(ScrollSnapTest, ContentFollowsTheFingerWhileDragging) {
    input().FingerDown(0, {400, 480});
    Frames(1);
    input().FingerMove(0, {265, 480});  // a quarter page to the left
    Frames(1);
    EXPECT_TRUE(snap->isDragging());
    // The finger moved 135 of 540 pixels, a quarter of a page, which is 270 units of content.
    EXPECT_FLOAT_EQ(snap->position(), 0.25f);
    EXPECT_FLOAT_EQ(content->anchoredPosition.x, -270);
    input().FingerMove(0, {600, 480});  // past the first page: held there
    Frames(1);
    EXPECT_FLOAT_EQ(snap->position(), 0);
    input().FingerMove(0, {200, 480});
    Frames(1);

    // Hidden mid-drag, it lets go and snaps once shown again; the finger no longer moves it.
    snap->gameObject()->SetActive(false);
    input().FingerMove(0, {100, 480});
    Frames(1);
    snap->gameObject()->SetActive(true);
    Frames(60);
    EXPECT_FALSE(snap->isDragging());
    EXPECT_EQ(snap->currentPage(), 1);
    EXPECT_FLOAT_EQ(snap->position(), 1);
}

TEST_F(ScrollSnapTest, GoToPageMovesAtOnceOrAnimatedAndClamps) {
    snap->GoToPage(2, false);
    // Without animation the change is reported inside the call; no frame has run yet.
    EXPECT_EQ(changes, std::vector<int>{2});
    EXPECT_FLOAT_EQ(content->anchoredPosition.x, -2160);
    snap->GoToPage(2, false);
    // Going to the page already shown reported nothing, and the animated move is reported only
    // once it arrives, so the list is still unchanged.
    snap->GoToPage(0);
    EXPECT_EQ(changes, std::vector<int>{2});
    Frames(5);
    EXPECT_GT(snap->position(), 0.0f);
    EXPECT_LT(snap->position(), 2.0f);
    Frames(60);
    EXPECT_EQ(changes, (std::vector<int>{2, 0}));
    snap->GoToPage(7, false);
    EXPECT_EQ(snap->currentPage(), 2);
    EXPECT_TRUE(log.Contains("ScrollSnap 'Viewport': page 7 is out of range 0..2; the nearest page is used"));
}

TEST_F(ScrollSnapTest, DraggingAcrossAButtonScrollsInsteadOfClickingIt) {
    Button* buy = MakeButton("Buy", content->transform()->GetChild(0)->gameObject());
    // The press lands on the button's centre, and the way of 250 pixels leaves its 100 pixel width
    // far behind.
    Drag(270, 20, 10);
    Frames(60);
    EXPECT_EQ(snap->currentPage(), 1);
    EXPECT_TRUE(clicks.empty());
    EXPECT_FALSE(buy->isPressed());
    // Brings the button back under the tap point, to show that it still takes clicks after the
    // drag.
    snap->GoToPage(0, false);
    Tap({270, 480});
    EXPECT_EQ(clicks, std::vector<std::string>{"Buy"});
}

}  // namespace
}  // namespace engine
