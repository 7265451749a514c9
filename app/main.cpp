// The game's program. `runner --headless` plays the game without a window (app/headless); see Usage().
#include <iostream>
#include <string_view>
#include <vector>

#include "app/headless/Options.h"
#include "app/headless/RunLoop.h"

int main(int argc, char** argv) {
    const std::vector<std::string_view> args(argv + 1, argv + argc);
    const headless::ParsedOptions parsed = headless::ParseOptions(args, RUNNER_CONTENT_DIR);
    if (!parsed.ok()) {
        std::cerr << "runner: " << parsed.error << '\n' << headless::Usage();
        return headless::kRunBadInput;
    }
    if (parsed.options.help) {
        std::cout << headless::Usage();
        return 0;
    }
    // The desktop window (app/desktop) takes over the runs without --headless here once it exists;
    // until then every run is headless.
    return headless::RunHeadless(parsed.options, std::cout, std::cerr);
}
