/*
 * Sends a GET through a replaceable transport if one is set, otherwise through the HTTP client,
 * whose response is repacked as a PromoAnswer for the caller's callback.
 */
#include "game/ui/PromoWeb.h"

#include "engine/scene/World.h"
#include "sdk/http/HttpClient.h"
#include "sdk/services/RemoteServices.h"

namespace {
PromoWeb::Transport& Current() {
    // Built on first use and shared by all requests; an empty function is the normal state and
    // selects the HTTP client.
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
    // The one address of the run: the setting, or what --services gave.
    return engine::World::HasCurrent()
               ? engine::World::Current().Get<sdk::RemoteServices>().settings().address
               : std::string();
}
