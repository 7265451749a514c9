#include "game/ui/PromoWeb.h"

#include "engine/scene/World.h"
#include "sdk/core/ConfigFile.h"
#include "sdk/http/HttpClient.h"

namespace {
PromoWeb::Transport& Current() {
    static PromoWeb::Transport transport;
    return transport;
}
}  // namespace

void PromoWeb::Get(const std::string& url, Done done) {
    if (Current()) return Current()(url, std::move(done));
    sdk::HttpRequest request;
    request.url = url;
    sdk::HttpClient::Current().Send(std::move(request), [done = std::move(done)](const sdk::HttpResponse& r) {
        done({r.status, r.error, r.body});
    });
}

void PromoWeb::SetTransport(Transport transport) {
    Current() = std::move(transport);
}

std::string PromoWeb::ServicesAddress() {
    const std::string& root = engine::World::HasCurrent() ? engine::World::Current().contentRoot() : "";
    const sdk::ConfigFile file(root + "/config/services.json", "Cross promotion");
    return file.String(
        "address", kDefaultServicesAddress,
        [](const std::string& a) { return a.starts_with("http://") || a.starts_with("https://"); },
        "an http(s) address");
}
