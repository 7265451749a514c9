// For the benchmarks that open a window: without an X display, the same program starts again inside a
// virtual one (xvfb-run with Mesa's software renderer and no sound device).
#pragma once

#include <unistd.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace bench {

// Replaces this process by itself under xvfb-run with a screen of `screen` ("540x960x24"); returns only
// when that cannot start.
inline void RestartInVirtualDisplay(int argc, char** argv, const std::string& screen) {
    const std::string server = "-screen 0 " + screen;
    std::vector<char*> args{const_cast<char*>("xvfb-run"), const_cast<char*>("-a"), const_cast<char*>("-s"),
                            const_cast<char*>(server.c_str())};
    for (int i = 0; i < argc; ++i)
        args.push_back(argv[i]);
    args.push_back(nullptr);
    setenv("LIBGL_ALWAYS_SOFTWARE", "1", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    execvp("xvfb-run", args.data());
}

}  // namespace bench
