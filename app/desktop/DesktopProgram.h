// The desktop program: the game in a window for a person to play. It opens an SDL2 window with an
// OpenGL 3.3 context (portrait 540 x 960 unless told otherwise, resizable, F11 for full screen), plays
// the sound through the audio device, feeds the mouse (and touches, which SDL passes on as the mouse) as
// finger 0 and the arrow keys to the engine's input, ticks the world in steps of exactly 1/60 s as the
// real time (or a simulated display) paces them (FrameClock) and draws the scene and the UI at the render
// step of each drawn frame's last step. Closing the window ends it.
#pragma once

#include "app/desktop/DesktopOptions.h"

namespace engine {
class World;
}

namespace desktop {

// Runs the world (with its scenes already asked for) in the window until it is closed or `seconds`
// have passed. 0 when it ran, 1 when there is no window or OpenGL 3.3 (said on stderr), 2 when the
// screenshot could not be written.
int RunDesktop(const DesktopOptions& options, engine::World& world);

}  // namespace desktop
