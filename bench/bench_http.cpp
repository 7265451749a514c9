// What requests in flight cost the frame: the game's main scene and first level ticked headless, with no
// request in flight and with ten slow ones (the local services server holds each answer back) in flight
// on the HTTP client's worker. Prints the median and 99th-percentile frame time of each.
#include <cstdio>
#include <string>
#include <vector>

#include "bench/support/Samples.h"
#include "engine/core/Log.h"
#include "engine/net/Reachability.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/World.h"
#include "game/GameSetup.h"
#include "game/GameStatics.h"
#include "sdk/http/HttpClient.h"
#include "sdk/services/RemoteServices.h"
#include "tools/services/Server.h"

namespace {

constexpr int kFrames = 1200;
constexpr int kRequests = 10;

bench::Summary FrameTimes(engine::World& world) {
    return bench::Summarise(bench::TimeEach(kFrames, bench::kMicro, [&](int) { world.Tick(1.0 / 60); }));
}

}  // namespace

int main() {
    engine::Log::SetEnabled(false);
    services::ServerOptions options;
    options.slowSeconds = 120;  // longer than both measurements
    services::Server server(options);
    std::string error;
    if (!server.Start(0, error)) {
        std::fprintf(stderr, "bench_http: %s\n", error.c_str());
        return 1;
    }
    server.SetFault("/api/cross_promotion", services::Fault::Slow);

    ResetGameStatics();
    engine::Reachability::SetForced(engine::NetworkReachability::ReachableViaLocalAreaNetwork);
    RegisterGameTypes();
    LoadGameSounds(RUNNER_CONTENT_DIR);
    LoadGameData(RUNNER_CONTENT_DIR);
    engine::World world(RUNNER_CONTENT_DIR);
    world.scenes().LoadBuildList();
    // The game's own start-up fetches from this server too, and is done before the measuring starts.
    world.Get<sdk::RemoteServices>().SetAddress(server.BaseUrl());
    world.scenes().LoadScene(0);
    for (int i = 0; i < 180; ++i)
        world.Tick(1.0 / 60);  // the main scene and the first level loaded, the lobby shown

    const bench::Summary idle = FrameTimes(world);
    sdk::HttpClient& http = world.Get<sdk::HttpClient>();
    sdk::HttpSettings patient = http.settings();
    patient.totalTimeoutSeconds = 300;
    http.SetSettings(patient);
    for (int i = 0; i < kRequests; ++i)
        http.Send(
            sdk::HttpRequest{"GET", server.BaseUrl() + "/api/cross_promotion?PackageName=bench", {}, {}},
            [](const sdk::HttpResponse&) {});
    for (int i = 0; i < 30; ++i)
        world.Tick(1.0 / 60);  // the worker has taken them all
    const size_t inFlight = http.InFlight();
    const bench::Summary busy = FrameTimes(world);
    std::printf("frame, no request in flight:  median %.1f us, p99 %.1f us\n", idle.median, idle.p99);
    std::printf("frame, %zu requests in flight: median %.1f us, p99 %.1f us\n", inFlight, busy.median,
                busy.p99);
    server.Stop();
    return 0;
}
