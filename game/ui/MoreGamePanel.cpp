#include "game/ui/MoreGamePanel.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/data/FieldTable.h"
#include "engine/net/Reachability.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/scene/GameObject.h"
#include "engine/timer/Timers.h"
#include "game/core/ConfigGame.h"
#include "game/services/PackageUtils.h"
#include "game/ui/PromoWeb.h"

namespace {

// The identity goes into a query: everything but unreserved characters percent-encoded.
std::string QueryValue(const std::string& text) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    for (const char c : text) {
        const auto u = static_cast<unsigned char>(c);
        if (std::isalnum(u) || c == '-' || c == '.' || c == '_' || c == '~') {
            out += c;
        } else {
            out += '%';
            out += kHex[u >> 4];
            out += kHex[u & 15];
        }
    }
    return out;
}

}  // namespace

void MoreGamePanel::Start() {
    type = TypeMoreGamePanel::EndGame_SceneLevel;
    for (const auto& tile : listGames)
        if (tile) tile->gameObject()->SetActive(false);
    if (data) {
        HandleData();
    } else if (IntenetAvaiable() && !PromoWeb::ServicesAddress().empty()) {
        const engine::Ref<MoreGamePanel> self = this;
        PromoWeb::Get(RequestUrl(), [self](const PromoAnswer& answer) {
            if (!answer.ok()) {
                engine::Log::Warning("Cross promotion: the request failed (" + answer.Failure() + ")");
                return;
            }
            // A damaged answer must not replace a cached one that parsed.
            std::optional<AppPromotion> parsed = AppPromotion::Parse(answer.body);
            if (!parsed) return;
            SetZorvikPromoJsonCache(answer.body);
            data = std::move(parsed);
            if (self) self->HandleData();
        });
    } else {
        OnLoadAdData(ZorvikPromoJsonCache());
    }
    if (timeToLoadPromo <= 0) return;
    const engine::Ref<MoreGamePanel> self = this;
    engine::Timers::Interval(
        timeToLoadPromo,
        [self] {
            if (self && self->gameObject()->activeInHierarchy()) self->HandleData();
        },
        engine::TimeKind::Real)
        .BindTo(*this);
}

void MoreGamePanel::OnLoadAdData(const std::string& jsonData) {
    if (jsonData.empty()) return;
    data = AppPromotion::Parse(jsonData);
    HandleData();
}

void MoreGamePanel::HandleData() {
    if (!data || data->App.empty()) return;
    std::vector<PromotionConfig> candidates = data->App;
    for (size_t i = candidates.size(); i-- > 0;)
        if (PackageUtils::CheckInstalled(candidates[i].PackageName))
            candidates.erase(candidates.begin() + static_cast<std::ptrdiff_t>(i));
    std::vector<std::string> filled;
    for (const auto& tile : listGames) {
        if (candidates.empty()) break;
        if (!tile) continue;
        const auto pick = static_cast<size_t>(engine::Random::Range(0, static_cast<int>(candidates.size())));
        const PromotionConfig app = candidates[pick];
        candidates.erase(candidates.begin() + static_cast<std::ptrdiff_t>(pick));
        tile->gameObject()->SetActive(true);
        tile->LoadInfo(app, type);
        filled.push_back(app.PackageName);
    }
    onFill.Invoke(filled);
}

bool MoreGamePanel::IntenetAvaiable() {
    return engine::Reachability::internetReachability() != engine::NetworkReachability::NotReachable;
}

std::string MoreGamePanel::ZorvikPromoJsonCache() const {
    return engine::PlayerPrefs::GetString(ZorvikPromoJsonCacheKey, PromoteDefault);
}

void MoreGamePanel::SetZorvikPromoJsonCache(const std::string& json) {
    engine::PlayerPrefs::SetString(ZorvikPromoJsonCacheKey, json);
    engine::PlayerPrefs::Save();
}

std::string MoreGamePanel::RequestUrl() {
    return PromoWeb::ServicesAddress() +
           "/api/cross_promotion?PackageName=" + QueryValue(ConfigGame::package_name()) + "&Platform=0";
}

void MoreGamePanel::Reset() {
    data.reset();
    onFill.Clear();
}

void MoreGamePanel::BindFields(engine::Fields<MoreGamePanel>& f) {
    f.Inherit<UICanvas>()
        .Field("listGames", &MoreGamePanel::listGames)
        .Field("PromoteDefault", &MoreGamePanel::PromoteDefault)
        .Field("type", &MoreGamePanel::type)
        .Field("timeToLoadPromo", &MoreGamePanel::timeToLoadPromo)
        .Method("OnClickBack", &MoreGamePanel::OnClickBack);
}
