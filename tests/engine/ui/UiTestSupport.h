// A world with a portrait screen (540 x 960) and one canvas at its default reference resolution
// (1080 x 1920, so half a pixel per unit), with helpers to build UI objects and to touch the screen.
#pragma once

#include <string>
#include <vector>

#include "engine/input/InputSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UiSystem.h"
#include "support/WorldFixture.h"

namespace engine::testing {

class UiTest : public WorldTest {
protected:
    UiTest() {
        RegisterUiComponents();
        canvas = world.CreateGameObject("Canvas");
        canvas->AddComponent<Canvas>();
    }

    // A UI object under `parent`, anchored at the parent's centre.
    RectTransform* Make(const std::string& name, GameObject* parent, Vector2 position = {},
                        Vector2 size = {100, 100}) {
        GameObject* o = world.CreateGameObject(name);
        o->transform()->SetParent(parent->transform(), false);
        auto* rect = o->AddComponent<RectTransform>();
        rect->anchoredPosition = position;
        rect->sizeDelta = size;
        return rect;
    }
    Image* MakeImage(const std::string& name, GameObject* parent, Vector2 position = {},
                     Vector2 size = {100, 100}) {
        return Make(name, parent, position, size)->gameObject()->AddComponent<Image>();
    }
    // A button with an image; its clicks are noted in `clicks` by name.
    Button* MakeButton(const std::string& name, GameObject* parent, Vector2 position = {},
                       Vector2 size = {200, 100}) {
        Image* image = MakeImage(name, parent, position, size);
        auto* button = image->gameObject()->AddComponent<Button>();
        button->onClick.Add([this, name] { clicks.push_back(name); });
        return button;
    }

    // The screen pixel of a point given in canvas units from the canvas centre.
    static Vector2 At(Vector2 units) { return Vector2(270, 480) + units * 0.5f; }

    InputSystem& input() { return world.Get<InputSystem>(); }
    UiSystem& ui() { return world.Get<UiSystem>(); }
    // Finger 0 down and up at a screen point, between two frames.
    void Tap(Vector2 screen) {
        input().FingerDown(0, screen);
        input().FingerUp(0, screen);
        Frames(2);
    }

    GameObject* canvas = nullptr;
    std::vector<std::string> clicks;
};

}  // namespace engine::testing
