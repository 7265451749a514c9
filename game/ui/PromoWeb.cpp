#include "game/ui/PromoWeb.h"

#include "engine/timer/Timers.h"

namespace {
PromoWeb::Transport& Current() {
    static PromoWeb::Transport transport;
    return transport;
}
}  // namespace

void PromoWeb::Get(const std::string& url, Done done) {
    if (Current()) return Current()(url, std::move(done));
    engine::Timers::Once(
        0,
        [done = std::move(done)] {
            done({0, "no HTTP client", {}});
        },
        engine::TimeKind::Real);
}

void PromoWeb::SetTransport(Transport transport) {
    Current() = std::move(transport);
}

std::string PromoWeb::ServicesAddress() {
    return "http://127.0.0.1:8470";
}
