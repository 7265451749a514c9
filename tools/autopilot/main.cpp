// autopilot [--levels N] [--seed N] [--trace]: plays N levels of the whole game headless in one process
// (1000 by default) and prints its figures against the goals; the exit status is 1 when a goal is missed,
// 2 for a bad command line.
#include <charconv>
#include <iostream>
#include <string_view>
#include <vector>

#include "tools/autopilot/Endurance.h"

namespace {

template <class T>
bool ReadNumber(std::string_view text, T& value) {
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end == text.data() + text.size();
}

}  // namespace

int main(int argc, char** argv) {
    const std::vector<std::string_view> args(argv + 1, argv + argc);
    autopilot::EnduranceOptions options;
    options.contentDir = RUNNER_CONTENT_DIR;
    options.routesDir = RUNNER_ROUTES_DIR;
    for (size_t n = 0; n < args.size(); ++n) {
        const bool hasValue = n + 1 < args.size();
        if (args[n] == "--levels" && hasValue && ReadNumber(args[n + 1], options.levels) &&
            options.levels > 0) {
            ++n;
        } else if (args[n] == "--seed" && hasValue && ReadNumber(args[n + 1], options.seed)) {
            ++n;
        } else if (args[n] == "--trace") {
            options.trace = &std::cerr;
        } else {
            std::cerr << "usage: autopilot [--levels N] [--seed N] [--trace]\n";
            return 2;
        }
    }
    const autopilot::EnduranceReport report = autopilot::RunEndurance(options);
    return autopilot::PrintFigures(report, options.levels, 50, std::cout) ? 0 : 1;
}
