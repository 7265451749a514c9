/*
 * Brings up the social SDK and the remote services when the component starts, and records when the
 * latter may be used. The social part runs on callbacks: initialise, activate the app, fetch the
 * deferred link. The remote part crosses threads: the dependency check writes its answer to a
 * shared atomic, and a coroutine polls it each frame, so InitializeFirebase runs from the
 * coroutine and not from the check's callback. FirebaseInitialized then opens the analytics calls.
 */
#include "game/services/GameService.h"

#include <exception>

#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/scene/World.h"
#include "game/data/DataLevel.h"
#include "game/data/PlayerData.h"
#include "game/data/PlayerDataManager.h"
#include "game/services/Analytics.h"
#include "game/services/ZorvikConfig.h"
#include "game/services/ZorvikRemoteConfig.h"
#include "sdk/services/RemoteServices.h"
#include "sdk/services/SocialSdk.h"

namespace {
constexpr int kSessionTimeoutMinutes = 30;
}

void GameService::OnAwake() {
    if (!isDestroy) SetInstance(this);
}

void GameService::Start() {
    InitFB();
    InitData();
}

// When the SDK is already initialised the app is only activated; InitCallback does not run, so no
// deferred link is fetched. The callbacks hold a Ref and test it, since the component may be gone
// when they arrive.
void GameService::InitFB() {
    sdk::SocialSdk& social = sdk::SocialSdk::Current();
    if (social.IsInitialized()) {
        social.ActivateApp();
        return;
    }
    const engine::Ref<GameService> self(this);
    social.Init(
        [self] {
            if (self) self->InitCallback();
        },
        [self](bool shown) {
            if (self) self->OnHideUnity(shown);
        });
}

void GameService::InitCallback() {
    sdk::SocialSdk& social = sdk::SocialSdk::Current();
    // The callback itself carries no result, so success has to be asked of the SDK.
    if (!social.IsInitialized()) {
        engine::Log::Info("Failed to Initialize the Facebook SDK");
        return;
    }
    social.ActivateApp();
    const engine::Ref<GameService> self(this);
    social.FetchDeferredAppLink([self](const std::string& url) {
        if (self) self->DeepLinkCallback(url);
    });
}

// Sets the scale outright to 1 or 0; the value it had before hiding is not remembered.
void GameService::OnHideUnity(bool isGameShown) {
    engine::World::Current().SetTimeScale(isGameShown ? 1.0f : 0.0f);
}

void GameService::DeepLinkCallback(const std::string& url) {
    if (!url.empty()) engine::Log::Info(url);
}

// The callback captures only the shared atomic, never the component, so it can finish on its own
// thread at any time.
void GameService::InitData() {
    try {
        sdk::RemoteServices::Current().CheckAndFixDependenciesAsync(
            [answer = checkAnswer_](sdk::DependencyStatus status) {
                answer->store(status == sdk::DependencyStatus::Available ? VerifyFirebase::Done
                                                                         : VerifyFirebase::Error);
            });
    } catch (const std::exception& e) {
        // Without this store a check that threw would leave the answer at Verifying, and the
        // coroutine would poll for as long as it lives.
        checkAnswer_->store(VerifyFirebase::Error);
        engine::Log::Error(std::string("firebase Ready Error: ") + e.what());
    }
    StartCoroutine(WaitForDependencies());
}

engine::Coroutine GameService::WaitForDependencies() {
    for (;;) {
        // The atomic is copied once per pass, so both tests below see the same answer even if the
        // worker writes in between.
        firebaseReady = checkAnswer_->load();
        if (firebaseReady == VerifyFirebase::Done) {
            InitializeFirebase();
            co_return;
        }
        if (firebaseReady == VerifyFirebase::Error) {
            engine::Log::Error("firebase Ready  Error");
            co_return;
        }
        co_await engine::WaitForNextFrame{};
    }
}

void GameService::InitializeFirebase() {
    try {
        // Set before the rest because Analytics::SetUserProperty checks this flag; set last, the
        // three properties below would be dropped. The catch block takes it back.
        FirebaseInitialized = true;
        ZorvikRemoteConfig::RemoteConfigFirebaseInit();
        ZorvikRemoteConfig::FetchData();
        sdk::AnalyticsService& analytics = sdk::RemoteServices::Current().analytics();
        analytics.SetAnalyticsCollectionEnabled(true);
        Analytics::SetUserProperty("last_login", std::to_string(engine::Clock::Now().DayOfYear()));
        Analytics::SetUserProperty("app_version", std::to_string(ZorvikConfig::versionCode));
        PlayerDataManager* store = PlayerData::Store();
        // Without a player data store the level is reported as 1.
        const int level = store ? store->GetDataLevel()->GetLevel() : 1;
        Analytics::SetUserProperty("current_level", std::to_string(level));
        analytics.SetSessionTimeoutDuration(engine::TimeSpan::FromMinutes(kSessionTimeoutMinutes));
    } catch (const std::exception& e) {
        engine::Log::Error(std::string("Init Firebase Error: ") + e.what());
        FirebaseInitialized = false;
        IsLoadRemoteConfigSucces = true;
    }
}
