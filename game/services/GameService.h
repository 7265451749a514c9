// Starts the outside services with the main scene: the social SDK (app activation, deferred app link)
// and the remote services package, whose dependency check answers on a worker thread; once it reports
// the dependencies available, analytics and remote configuration start. A scene singleton that survives
// scene loads.
#pragma once

#include <atomic>
#include <memory>
#include <string>

#include "engine/sequence/Coroutine.h"
#include "game/core/Singleton.h"

enum class VerifyFirebase { Verifying = 0, Done = 1, Error = 2 };

class GameService : public Singleton<GameService> {
public:
    static constexpr SingletonAttribute kSingleton{"GameService", true};

    // The dependency check's outcome, as the main thread last saw it (the worker writes `checkAnswer_`).
    VerifyFirebase firebaseReady = VerifyFirebase::Verifying;
    // The remote services are initialised: gates every analytics call and the remote-configuration reader.
    bool FirebaseInitialized = false;
    // A remote-configuration fetch has ended, or initialisation failed; nothing reads it.
    bool IsLoadRemoteConfigSucces = false;

    void Start() override;

    void InitFB();
    void InitCallback();
    void OnHideUnity(bool isGameShown);
    void DeepLinkCallback(const std::string& url);
    void InitData();
    void InitializeFirebase();

protected:
    // The one that stays is the instance from its creation on, so that analytics can ask it at once.
    void OnAwake() override;

private:
    engine::Coroutine WaitForDependencies();

    // Shared with the check's worker, which may answer after this component is gone.
    std::shared_ptr<std::atomic<VerifyFirebase>> checkAnswer_ =
        std::make_shared<std::atomic<VerifyFirebase>>(VerifyFirebase::Verifying);
};
