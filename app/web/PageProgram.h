// The page's program: the game on the page's canvas. It draws with the desktop's renderer on WebGL 2,
// feeds the page's mouse, touches and keys to the engine's input, and ticks the world in steps of exactly
// 1/60 s as the browser's animation frames pace them (the desktop's FrameClock on the page's real time;
// a scripted run one step a frame). While the page is hidden no frame comes and the game stands still,
// as an app in the background does; its sound is paused.
#pragma once

#include <functional>
#include <string>

#include "app/desktop/FedInput.h"

namespace engine {
class World;
}

namespace web {

struct PageOptions {
    std::string canvas = "#canvas";  // the canvas's CSS selector
    std::string contentRoot;         // holds sprites/ (the UI's sprite recipes)
    // A scripted run: the same every time, one step a drawn frame, `seconds` counted in game time.
    bool fixedStep = false;
    double seconds = 0;  // 0: until the run's script quits, or for ever
    // Called before each step of the game with its number (from 1); false makes that step the last.
    std::function<bool(int frame)> beforeFrame;
    // Told of every input the page fed the game, in order.
    std::function<void(const desktop::FedInput&)> onInput;
};

// Runs the world (with its scenes already asked for) on the page until `seconds` have passed or
// beforeFrame says stop. 0 when it ran, 1 when there is no WebGL 2 canvas (said on stderr).
int RunPage(const PageOptions& options, engine::World& world);

}  // namespace web
