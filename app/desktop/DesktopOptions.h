// What the desktop program is asked for: the window's size and mode, how long to run and how to step the
// frames, a screenshot at the end, the font, and the figures of a run for the benchmark; and the command
// line options of the window.
#pragma once

#include <functional>
#include <string>

#include "app/desktop/FedInput.h"

namespace desktop {

// Figures of a run, for the benchmark.
struct DesktopStats {
    int frames = 0;             // drawn
    int steps = 0;              // of the game, 1/60 s each
    double seconds = 0;         // wall time of the frame loop
    double drawSeconds = 0;     // of which gathering and drawing the scene and the UI
    double swapSeconds = 0;     // and presenting the frames (where a software renderer finishes them)
    int instances = 0;          // meshes drawn in the last frame
    int culled = 0;             // meshes of the last frame left out as out of view
    int triangles = 0;          // triangles of the last frame's scene
    int drawCalls = 0;          // draw calls of the last frame's scene
    int width = 0, height = 0;  // of the last frame, pixels
};

struct DesktopOptions {
    std::string contentRoot;  // holds sprites/ (the UI's sprite recipes)
    int width = 540;
    int height = 960;
    bool fullscreen = false;
    bool vsync = true;
    // Seconds to run before closing by itself; 0 runs until the window is closed.
    double seconds = 0;
    // A scripted run: it plays the same way every time, `seconds` counts game time (1/60 s a step) and
    // it draws as a 60 Hz display, one step a frame, as fast as it can; else the real time paces the steps.
    bool fixedStep = false;
    // A simulated display of this many frames a second in place of the real time (0: none), so that a
    // test can play a run as a 30 Hz or a 144 Hz display would.
    double displayRate = 0;
    // Called before each step of the game with its number (from 1); false makes that step the last.
    std::function<bool(int frame)> beforeFrame;
    // Told of every input the window fed the game, in order (a recorder of the run).
    std::function<void(const FedInput&)> onInput;
    // When set, the last frame is written there as a PNG (after `seconds`, or when the window closes).
    std::string screenshot;
    // A TrueType font; empty takes the usual DejaVu Sans Bold.
    std::string fontPath;
    std::string title = "Runner";
    // Filled at the end when given, leaving out the frames of the first `warmUpSeconds` (a software
    // renderer compiles its shaders as they are first drawn).
    DesktopStats* stats = nullptr;
    double warmUpSeconds = 0;
};

// Reads one desktop option at argv[i] (--screenshot FILE, --fullscreen, --font FILE, --size WxH,
// --no-vsync, --display-rate HZ), moving i past its value. False when argv[i] is not one of them; a desktop
// option with a bad or missing value is also false and sets `error`.
bool ParseDesktopArgument(int argc, char** argv, int& i, DesktopOptions& options, std::string& error);
// The usage text of those options.
const char* DesktopUsage();

}  // namespace desktop
