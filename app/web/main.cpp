// The game's program in a web page: the page (page/runner-page.js) hands it a command line as the
// desktop program takes one (from the page's address: a script, the ad stand-in's behaviour, ...), and
// the game plays on the page's canvas until its script ends it, or for as long as the page is open.
#include <emscripten.h>

#include <iostream>
#include <string>
#include <string_view>
#include <vector>

#include "app/session/Options.h"
#include "app/session/RunLoop.h"
#include "app/web/PageProgram.h"

namespace {

// The content as the page packages it.
constexpr const char* kContent = "/content";

// Tells the page the run's exit status (Module.onRunEnd): a run that waited for the browser's frames
// ends after the page's own start-up call has long returned, so the page hears it from here.
EM_JS(void, TellPageTheEnd, (int status), {
    if (Module.onRunEnd) Module.onRunEnd(status);
});

int Ended(int status) {
    TellPageTheEnd(status);
    return status;
}

}  // namespace

int main(int argc, char** argv) {
    const std::vector<std::string_view> args(argv + 1, argv + argc);
    const session::ParsedOptions parsed = session::ParseOptions(args, kContent);
    if (!parsed.ok()) {
        std::cerr << "runner: " << parsed.error << '\n' << session::Usage();
        return Ended(session::kRunBadInput);
    }
    const session::Options& options = parsed.options;
    if (options.help) {
        std::cout << session::Usage();
        return Ended(0);
    }
    if (options.headless) return Ended(session::RunAndReport(options, std::cout, std::cerr));

    web::PageOptions page;
    page.contentRoot = options.contentDir;
    page.fixedStep = !options.scriptFile.empty();
    page.seconds = options.seconds.value_or(0);
    const int status = session::RunAndReport(
        options, std::cout, std::cerr, [&page](engine::World& world, const std::function<bool(int)>& frame) {
            web::PageOptions run = page;
            run.beforeFrame = frame;
            return web::RunPage(run, world);
        });
    std::cout.flush();
    return Ended(status);
}
