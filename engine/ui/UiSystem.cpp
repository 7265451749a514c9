/*
 * Turns the canvases' object trees into one flat list ordered back to front, used both for drawing
 * and for finding what a finger touches. SampleInput builds the list once per pass and steps each
 * touch through Down, Follow and Lift, which keep a Pointer per finger id between frames. Buttons
 * and drag targets are held there as Refs, since either may be destroyed while the finger is down.
 * Clicks gathered from lifted fingers are delivered last; Click and ClickByPath skip the pointers
 * and deliver directly.
 */
#include "engine/ui/UiSystem.h"

#include <algorithm>
#include <string>

#include "engine/core/Log.h"
#include "engine/data/ComponentRegistration.h"
#include "engine/input/InputSystem.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/ModelView.h"
#include "engine/ui/ScrollSnap.h"

namespace engine {
namespace {

// Appends the object's graphics, then its children's, depth first, so a child lands later in the
// list and is drawn over its parent. The placement is the object's own, worked out by the caller;
// each child's is derived from it.
void Collect(const GameObject& object, const UiPlacement& placement, std::vector<UiDrawItem>& out) {
    for (const auto& c : object.components())
        if (auto* graphic = dynamic_cast<Graphic*>(c.get()); graphic && graphic->isActiveAndEnabled())
            out.push_back({graphic, placement});
    if (object.GetComponent<ModelView>()) return;  // below it lie 3D objects, which it draws
    for (const Transform* child : object.transform()->children()) {
        const GameObject& o = *child->gameObject();
        // A canvas further down is drawn in its own place in the canvas order.
        if (!o.activeInHierarchy() || o.GetComponent<Canvas>()) continue;
        Collect(o, RectTransform::Place(placement, o), out);
    }
}

// Walks from the back of the list, since the last item drawn is the front-most. A graphic that
// isn't a raycast target is passed over and lets the point through to what lies behind it.
Graphic* Hit(const std::vector<UiDrawItem>& items, Vector2 point) {
    for (auto it = items.rbegin(); it != items.rend(); ++it)
        if (it->graphic->raycastTarget && it->placement.Contains(point)) return it->graphic;
    return nullptr;
}

// The nearest active and enabled component of type T on the object or its parents.
template <class T>
T* NearestUp(const GameObject& object) {
    for (const Transform* t = object.transform(); t; t = t->parent())
        for (const auto& c : t->gameObject()->components())
            if (auto* found = dynamic_cast<T*>(c.get()); found && c->isActiveAndEnabled()) return found;
    return nullptr;
}

Button* ButtonUnder(const std::vector<UiDrawItem>& items, Vector2 point) {
    const Graphic* hit = Hit(items, point);
    return hit ? NearestUp<Button>(*hit->gameObject()) : nullptr;
}

// Active and enabled canvases in drawing order, into `out`, whose storage is kept.
void CollectCanvases(const World& world, std::vector<Canvas*>& out) {
    out.clear();
    for (const auto& o : world.objects()) {
        if (!o->activeInHierarchy()) continue;
        for (const auto& c : o->components())
            if (auto* canvas = dynamic_cast<Canvas*>(c.get()); canvas && canvas->isActiveAndEnabled())
                out.push_back(canvas);
    }
    // Stable like std::stable_sort, without its buffer: there are few canvases.
    for (size_t i = 1; i < out.size(); ++i) {
        Canvas* canvas = out[i];
        size_t j = i;
        // Strictly greater, so canvases with equal sortingOrder keep the world's order: orders 2,
        // 0, 2 become 0, 2, 2 with the first 2 still ahead of the second.
        for (; j > 0 && out[j - 1]->sortingOrder > canvas->sortingOrder; --j)
            out[j] = out[j - 1];
        out[j] = canvas;
    }
}

}  // namespace

UiSystem::UiSystem(World& world) : world_(world) {
    world.Get<InputSystem>();  // made before this system, so it samples before the pointer pass
}

std::vector<Canvas*> UiSystem::Canvases() const {
    std::vector<Canvas*> out;
    CollectCanvases(world_, out);
    return out;
}

std::vector<UiDrawItem> UiSystem::DrawList() const {
    std::vector<UiDrawItem> out;
    DrawList(out);
    return out;
}

void UiSystem::DrawList(std::vector<UiDrawItem>& out) const {
    out.clear();
    CollectCanvases(world_, canvases_);
    for (const Canvas* canvas : canvases_)
        Collect(*canvas->gameObject(), canvas->placement(), out);
}

Graphic* UiSystem::Raycast(Vector2 screenPoint) const {
    return Hit(DrawList(), screenPoint);
}

const std::vector<Ref<ModelView>>& UiSystem::ModelViews() {
    // Dead references are dropped only here, on reading. The result refers to the live list, so an
    // Enlist while a caller walks it may move the storage under the loop.
    std::erase_if(modelViews_, [](const Ref<ModelView>& view) { return !view; });
    return modelViews_;
}

void UiSystem::Enlist(ModelView& view) {
    modelViews_.emplace_back(&view);
}

bool UiSystem::Click(Button& button) {
    const char* refusal = !button.gameObject()->activeInHierarchy() ? "is inactive"
                          : !button.enabled()                       ? "is disabled"
                          : !button.interactable                    ? "is not interactable"
                                                                    : nullptr;
    if (refusal) {
        Log::Warning("UI: button '" + button.name() + "' " + refusal + "; not clicked");
        return false;
    }
    button.Deliver();
    return true;
}

bool UiSystem::ClickByPath(std::string_view path) {
    const auto slash = path.find('/');
    // For "Canvas/Lobby/Play" this is "Canvas", and Find gets "Lobby/Play" below. Without a slash,
    // substr up to npos yields the whole path and the root itself is the target.
    const std::string_view first = path.substr(0, slash);
    GameObject* target = nullptr;
    // Inactive objects count, so that the refusal says why.
    for (const auto& o : world_.objects()) {
        if (o->transform()->parent() || o->name() != first || o->IsDestroyRequested()) continue;
        if (slash == std::string_view::npos) {
            target = o.get();
        } else if (Transform* t = o->transform()->Find(path.substr(slash + 1))) {
            target = t->gameObject();
        }
        // Several roots may share the name; the search goes on until one of them holds the rest of
        // the path.
        if (target) break;
    }
    if (!target) {
        Log::Warning("UI: no object at '" + std::string(path) + "' to click");
        return false;
    }
    Button* button = target->GetComponent<Button>();
    if (!button) {
        Log::Warning("UI: '" + std::string(path) + "' has no Button to click");
        return false;
    }
    return Click(*button);
}

void UiSystem::SampleInput() {
    const std::vector<Touch>& touches = world_.Get<InputSystem>().touches();
    if (touches.empty() && pointers_.empty()) return;
    // One list serves all fingers of this pass, with placements copied in, so anything a drag
    // callback moves is hit-tested at its new place from the next pass on.
    const std::vector<UiDrawItem> items = DrawList();
    std::vector<Ref<Button>> clicks;
    for (const Touch& touch : touches) {
        if (touch.phase == TouchPhase::Began) {
            Down(touch, items);
            continue;
        }
        auto it = pointers_.find(touch.fingerId);
        if (it == pointers_.end()) continue;  // went down before this system existed
        if (touch.phase == TouchPhase::Ended || touch.phase == TouchPhase::Canceled) {
            Lift(it->second, touch, items, clicks);
            pointers_.erase(it);
        } else {
            Follow(it->second, touch, items);
        }
    }
    for (const Ref<Button>& click : clicks)
        if (Button* button = click.get(); button && button->IsInteractable()) button->Deliver();
}

void UiSystem::Down(const Touch& touch, const std::vector<UiDrawItem>& items) {
    Pointer& pointer = pointers_[touch.fingerId];
    // A finger id may begin again while an entry for it is still here; without this its old button
    // would stay marked as pressed once the entry is overwritten.
    CancelPress(pointer);
    pointer = Pointer{};
    pointer.pressPosition = pointer.lastPosition = touch.position;
    const Graphic* hit = Hit(items, touch.position);
    if (!hit) return;
    if (Button* button = NearestUp<Button>(*hit->gameObject()); button && button->interactable) {
        pointer.press = button;
        button->pressed_ = true;
    }
    if (DragHandler* handler = NearestUp<DragHandler>(*hit->gameObject())) {
        pointer.dragTarget = dynamic_cast<Component*>(handler);
        // Such a handler begins at once, without the threshold, and Follow sees dragging set and
        // doesn't begin it again. The press is left alone, so the button may still click.
        if (handler->DragsOnPress()) {
            pointer.dragging = true;
            handler->OnBeginDrag({touch.fingerId, touch.position, touch.position, {}});
        }
    }
}

void UiSystem::Follow(Pointer& pointer, const Touch& touch, const std::vector<UiDrawItem>& items) {
    DragHandler* handler = HandlerOf(pointer);
    if (!handler) {
        // Its drag target went away: the drag is over for good.
        pointer.dragTarget = nullptr;
        pointer.dragging = false;
    } else if (!pointer.dragging && (touch.position - pointer.pressPosition).magnitude() > dragThreshold) {
        pointer.dragging = true;
        CancelPress(pointer);
        // Makes the first OnDrag cover the whole way from the press. Pressed at x 100, then 106,
        // then 115 with a threshold of 10: the drag begins at 115 with a delta of 15, not 9.
        pointer.lastPosition = pointer.pressPosition;
        handler->OnBeginDrag({touch.fingerId, touch.position, pointer.pressPosition, {}});
    }
    if (pointer.dragging)
        handler->OnDrag(
            {touch.fingerId, touch.position, pointer.pressPosition, touch.position - pointer.lastPosition});
    pointer.lastPosition = touch.position;
    // Compares the nearest button, not the graphic, so sliding from one child graphic of a button
    // to another keeps the press. Once cancelled, it doesn't come back if the finger returns.
    if (const Button* button = pointer.press.get();
        button && (!button->IsInteractable() || ButtonUnder(items, touch.position) != button))
        CancelPress(pointer);
}

void UiSystem::Lift(Pointer& pointer, const Touch& touch, const std::vector<UiDrawItem>& items,
                    std::vector<Ref<Button>>& clicks) {
    // The lift frame may carry the last stretch of movement, even a whole swipe.
    Follow(pointer, touch, items);
    // Looked up again, since OnDrag inside Follow may have disabled the target.
    if (DragHandler* handler = HandlerOf(pointer); handler && pointer.dragging)
        handler->OnEndDrag({touch.fingerId, touch.position, pointer.pressPosition, {}});
    // A cancelled touch still ends its drag but doesn't click. The Ref is queued before
    // CancelPress clears it.
    if (pointer.press && touch.phase == TouchPhase::Ended) clicks.push_back(pointer.press);
    CancelPress(pointer);
}

void UiSystem::CancelPress(Pointer& pointer) {
    if (Button* button = pointer.press.get()) button->pressed_ = false;
    pointer.press = nullptr;
}

DragHandler* UiSystem::HandlerOf(const Pointer& pointer) {
    Component* target = pointer.dragTarget.get();
    // A disabled target counts as gone, so both cases end the drag the same way, without an
    // OnEndDrag from here.
    return target && target->isActiveAndEnabled() ? dynamic_cast<DragHandler*>(target) : nullptr;
}

void RegisterUiComponents() {
    ComponentType::Register<RectTransform>("RectTransform");
    ComponentType::Register<Canvas>("Canvas");
    ComponentType::Register<Image>("Image");
    ComponentType::Register<RawImage>("RawImage");
    ComponentType::Register<Text>("Text");
    ComponentType::Register<Button>("Button");
    ComponentType::Register<ScrollSnap>("ScrollSnap");
    ComponentType::Register<Joystick>("Joystick");
    ComponentType::Register<ModelView>("ModelView");
}

}  // namespace engine
