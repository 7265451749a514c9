// The game's program: the game in a window (app/desktop), or with --headless in frames of exactly 1/60 s
// without one. Both are the same run (app/session): its options, input script and event log; see Usage().
#include <iostream>
#include <string>
#include <string_view>
#include <vector>

#include "app/desktop/DesktopProgram.h"
#include "app/session/Options.h"
#include "app/session/Recorder.h"
#include "app/session/RunLoop.h"

namespace {

void PrintUsage(std::ostream& out) {
    out << session::Usage() << "in a window also: " << desktop::DesktopUsage() << '\n';
}

// What the window fed the game goes into the run's recording (which writes only under --record).
void Record(session::Recorder& recorder, const desktop::FedInput& fed) {
    using Kind = desktop::FedInput::Kind;
    switch (fed.kind) {
        case Kind::Key:
            return recorder.Key(fed.key);
        case Kind::FingerDown:
            return recorder.Finger(session::FingerOp::Down, fed.position);
        case Kind::FingerMove:
            return recorder.Finger(session::FingerOp::Move, fed.position);
        case Kind::FingerUp:
            return recorder.Finger(session::FingerOp::Up, fed.position);
        case Kind::FingerCancel:
            return recorder.Finger(session::FingerOp::Cancel);
        case Kind::AdClosed:
            return recorder.AdClosed();
    }
}

}  // namespace

int main(int argc, char** argv) {
    // The window's own options first; the rest are the game's.
    desktop::DesktopOptions window;
    std::vector<std::string_view> args;
    for (int i = 1; i < argc; ++i) {
        std::string error;
        if (desktop::ParseDesktopArgument(argc, argv, i, window, error)) continue;
        if (!error.empty()) {
            std::cerr << "runner: " << error << '\n';
            PrintUsage(std::cerr);
            return session::kRunBadInput;
        }
        args.emplace_back(argv[i]);
    }
    const session::ParsedOptions parsed = session::ParseOptions(args, RUNNER_CONTENT_DIR);
    if (!parsed.ok()) {
        std::cerr << "runner: " << parsed.error << '\n';
        PrintUsage(std::cerr);
        return session::kRunBadInput;
    }
    const session::Options& options = parsed.options;
    if (options.help) {
        PrintUsage(std::cout);
        return 0;
    }
    if (options.headless) return session::RunAndReport(options, std::cout, std::cerr);

    // In the window a person plays until the window is closed, the real time pacing the game's 1/60 s
    // steps; a scripted run (tests, screenshots, bug reports) plays for --seconds of game time, a step a
    // drawn frame unless --display-rate paces it, the same every time.
    window.contentRoot = options.contentDir;
    window.fixedStep = !options.scriptFile.empty();
    window.seconds = options.seconds.value_or(0);
    return session::RunAndReport(options, std::cout, std::cerr,
                                 [&window](engine::World& world, const std::function<bool(int)>& frame) {
                                     desktop::DesktopOptions run = window;
                                     run.beforeFrame = frame;
                                     session::Recorder& recorder = session::Recorder::Of(world);
                                     run.onInput = [&recorder](const desktop::FedInput& fed) {
                                         Record(recorder, fed);
                                     };
                                     return desktop::RunDesktop(run, world);
                                 });
}
