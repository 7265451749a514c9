// The UI's part of the frame: what is drawn, in which order, and where fingers go.
//
// Pointer pass: at frame step 4, right after the InputSystem sampled this frame's touches (the
// UiSystem makes the InputSystem first, so it always samples first), before Start and Update. Every
// finger is a pointer of its own. Where a finger goes down, the front-most raycast target graphic
// under it decides: the nearest enabled Button on it or its parents is pressed if it is interactable
// (a non-interactable one takes the finger and does nothing), and the nearest DragHandler there is the
// finger's drag target. A press clicks when the finger lifts over the same button; leaving the button,
// or the drag target starting to drag, cancels it. Clicks are delivered after all fingers were handled,
// each checked again just before (an earlier click may have closed its screen).
//
// A ModelView is drawn in its place in the drawing order, but the UI does not look below it: its
// children are 3D objects.
//
// Click and ClickByPath are for tests and scripts: they click at once, under the same rules, without
// a finger.
#pragma once

#include <map>
#include <string_view>
#include <vector>

#include "engine/object/Ref.h"
#include "engine/scene/WorldSystem.h"
#include "engine/ui/RectTransform.h"

namespace engine {

class Button;
class Canvas;
class DragHandler;
class GameObject;
class Graphic;
class ModelView;
struct Touch;
class World;

// One graphic to draw, with its placement (the renderer scales font sizes by placement.scale).
struct UiDrawItem {
    Graphic* graphic = nullptr;
    UiPlacement placement;
    Rect screenRect() const { return placement.screenRect(); }
};

class UiSystem final : public WorldSystem {
public:
    explicit UiSystem(World& world);

    // How far (screen pixels) a finger moves before a drag begins.
    float dragThreshold = 10;

    // Active and enabled canvases, in drawing order (sortingOrder, then creation order).
    std::vector<Canvas*> Canvases() const;
    // Enabled graphics on active objects of those canvases, back to front.
    std::vector<UiDrawItem> DrawList() const;
    // The same into `out`, whose storage is reused: a renderer that draws every frame allocates nothing.
    void DrawList(std::vector<UiDrawItem>& out) const;
    // The front-most raycast target under a screen point, or nullptr.
    Graphic* Raycast(Vector2 screenPoint) const;

    // The ModelViews that woke and still exist, active or not (they enlist in Awake).
    const std::vector<Ref<ModelView>>& ModelViews();
    void Enlist(ModelView& view);

    // Clicks the button now; false (logged) when it is inactive, disabled or not interactable.
    bool Click(Button& button);
    // The same for the button at a path of names from a root object ("Canvas/Lobby/Play"); false
    // (logged) also when there is no such object or it has no Button.
    bool ClickByPath(std::string_view path);

    // Step 4: the pointer pass.
    void SampleInput() override;

private:
    struct Pointer {
        Ref<Button> press;
        Ref<Component> dragTarget;  // a component that is a DragHandler
        Vector2 pressPosition;
        Vector2 lastPosition;
        bool dragging = false;
    };

    void Down(const Touch& touch, const std::vector<UiDrawItem>& items);
    void Follow(Pointer& pointer, const Touch& touch, const std::vector<UiDrawItem>& items);
    void Lift(Pointer& pointer, const Touch& touch, const std::vector<UiDrawItem>& items,
              std::vector<Ref<Button>>& clicks);
    static void CancelPress(Pointer& pointer);
    static DragHandler* HandlerOf(const Pointer& pointer);

    World& world_;
    std::map<int, Pointer> pointers_;  // by finger id
    std::vector<Ref<ModelView>> modelViews_;
    mutable std::vector<Canvas*> canvases_;  // DrawList's, kept for its storage
};

// Registers the UI components for scene data under their class names (RectTransform, Canvas, Image,
// RawImage, Text, Button, ScrollSnap, Joystick, ModelView). Safe to call more than once.
void RegisterUiComponents();

}  // namespace engine
