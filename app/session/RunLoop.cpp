/*
 * Plays one run of the game from its options to an exit status and reports the outcome. Run opens
 * its files, sets up the process-wide state (clock, settings, network, random generator), builds
 * the world and its services, and loads the main scene. Frames then come from the caller's loop or
 * a headless one, both given the same `frame` function. At the end the game's state is read into
 * the summary, and the collected problems decide the status. The order of the locals matters: they
 * are destroyed in reverse, so what the world uses has to be declared before it.
 */
#include "app/session/RunLoop.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <optional>

#include "app/session/ErrorLog.h"
#include "app/session/EventLog.h"
#include "app/session/EventSources.h"
#include "app/session/LevelStart.h"
#include "app/session/Recorder.h"
#include "app/session/ReminderToasts.h"
#include "app/session/RunClock.h"
#include "app/session/ScriptPlayer.h"
#include "app/session/StateHash.h"
#include "app/session/TemporaryFolder.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/WavWriter.h"
#include "engine/core/DataFolder.h"
#include "engine/core/Random.h"
#include "engine/core/StartPhases.h"
#include "engine/net/Reachability.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/World.h"
#include "game/GameSetup.h"
#include "game/flow/GameManager.h"
#include "game/runner/Playermove.h"
#include "game/services/ZorvikRemoteConfig.h"
#include "sdk/ads/AdService.h"
#include "sdk/notifications/NotificationService.h"
#include "sdk/services/RemoteServices.h"

namespace session {
namespace {

constexpr double kFrameSeconds = 1.0 / kFramesPerSecond;

// Puts back what a run changed in the process: the device's network, the stored settings and the
// remote configuration values.
struct ProcessGuard {
    // Runs on each way out of Run once the guard is made, early stops included. The guard is
    // declared before the world, so the settings are closed only after the world is gone.
    ~ProcessGuard() {
        engine::Reachability::SetForced(std::nullopt);
        engine::Reachability::StopProbing();
        engine::PlayerPrefs::Close();
        ZorvikRemoteConfig::Activate({});
        ZorvikRemoteConfig::InitSuccess = false;
    }
};

// The stored settings' file in a data folder (engine::PlayerPrefs::Open).
constexpr const char* kSettingsFile = "settings.db";

}  // namespace

std::string RunSummary::Line() const {
    return "runner: " + std::to_string(frames) + " frames, level " + std::to_string(level) + ", coins " +
           std::to_string(coins) + " (" + std::to_string(coinsPickedUp) +
           " picked up), last level: " + lastResult + ", hash " + HashText(hash);
}

RunResult Run(const Options& options, const FrameLoop& loop) {
    // The program and its libraries loaded, its options read.
    engine::StartPhases::End("load");
    RunResult result;
    const auto stop = [&](int status, std::string why) {
        result.status = status;
        result.problems.push_back(std::move(why));
        return result;
    };

    Script script;
    if (!options.scriptFile.empty()) {
        ParsedScript parsed = ReadScriptFile(options.scriptFile);
        if (!parsed.ok()) return stop(kRunBadInput, parsed.error);
        script = std::move(parsed.script);
    }
    std::ofstream eventsFile;
    if (!options.eventsFile.empty()) {
        eventsFile.open(options.eventsFile, std::ios::out | std::ios::trunc);
        if (!eventsFile) return stop(kRunBadInput, "cannot write the event log " + options.eventsFile);
    }
    // Made before the world, so that it outlives the recorder the world's audio holds.
    std::optional<engine::WavWriter> audioOut;
    if (!options.audioOut.empty()) {
        audioOut.emplace(options.audioOut, engine::AudioSystem::kRecordRate);
        if (!audioOut->ok()) return stop(kRunBadInput, "cannot write the audio file " + options.audioOut);
    }

    // A fresh install on a level plays in a folder of its own, never on the player's own progress.
    std::optional<TemporaryFolder> levelFolder;
    // A --data-dir given by the caller is used instead, but must pass the check for stored
    // settings below. Declared before the guard, the folder object outlives the open settings file
    // in it.
    if (!options.level.empty() && options.dataDir.empty()) {
        levelFolder.emplace();
        if (levelFolder->path().empty()) return stop(kRunCannotStart, "cannot make a temporary data folder");
    }
    const std::filesystem::path dataDir = levelFolder               ? levelFolder->path()
                                          : options.dataDir.empty() ? engine::DataFolder::Default("runner")
                                                                    : std::filesystem::path(options.dataDir);
    // Has to come before PlayerPrefs::Open below, while the folder is still as the caller left it.
    if (!options.level.empty() && std::filesystem::exists(dataDir / kSettingsFile))
        return stop(kRunBadInput, "--level starts a fresh install, and " + dataDir.string() +
                                      " already holds stored settings: give it an empty --data-dir");
    // Set only when asked for, by --clock or a script that moves it; else the game reads the machine's.
    std::optional<RunClock> clock;
    const bool scriptMovesClock = std::ranges::any_of(
        script.commands, [](const ScriptCommand& c) { return c.kind == ScriptCommand::Kind::Clock; });
    // A script with a clock command but no --clock starts from the present time. The object is
    // made before the world, and so puts the system clock back after the world is gone.
    if (options.clock || scriptMovesClock) clock.emplace(options.clock.value_or(engine::Clock::Now()));
    engine::DataFolder::EnsureExists(dataDir);
    const ErrorLog errorLog(dataDir / "runner.log");
    const ProcessGuard guard;
    if (options.settingsInMemory)
        engine::PlayerPrefs::Close();
    else
        engine::PlayerPrefs::Open(dataDir);
    engine::DataFolder::SetPersistent(dataDir);
    // Done before the content is loaded and the world built, so that numbers drawn there already
    // follow the seed.
    if (options.seed) engine::Random::InitState(*options.seed);
    engine::Reachability::SetForced(options.network);
    // The first answer comes in while the content loads, so the game's first question does not wait.
    if (!options.network) engine::Reachability::StartProbing(engine::Reachability::MachineIsOnline);

    RegisterGameTypes();
    LoadGameSounds(options.contentDir);
    LoadGameData(options.contentDir);
    engine::StartPhases::End("content");
    // The game tells the player and goes on without the level; the program's caller must hear of it.
    std::vector<std::string> loadFailures;
    engine::World world(options.contentDir);
    if (!world.scenes().LoadBuildList())
        return stop(kRunCannotStart, "no build list in the content folder " + options.contentDir);
    std::optional<int> levelIndex;
    if (!options.level.empty()) {
        std::string why;
        levelIndex = LevelSceneIndex(world.scenes().buildList(), options.level, why);
        if (!levelIndex) return stop(kRunBadInput, why);
    }
    Recorder& recorder = world.Get<Recorder>();
    if (!options.recordFile.empty() && !recorder.Open(options.recordFile))
        return stop(kRunBadInput, "cannot write the recording " + options.recordFile);
    std::optional<EventLog> events;
    if (eventsFile.is_open()) events.emplace(eventsFile, world.time());
    if (options.ads) world.Get<sdk::AdService>().SetSettings(*options.ads);
    // After the clock is set: reminders whose time passed while the program was closed are delivered now.
    sdk::NotificationService& notifications = world.Get<sdk::NotificationService>();
    notifications.SetAvailable(!options.notificationsUnavailable);
    notifications.Open(dataDir / "notifications.json");
    if (!options.remote.empty()) ZorvikRemoteConfig::Activate(options.remote);
    sdk::RemoteServices& remote = world.Get<sdk::RemoteServices>();
    remote.SetDataFolder(dataDir);
    if (options.services) remote.SetAddress(*options.services);
    if (audioOut) world.Get<engine::AudioSystem>().SetRecorder([&](auto stereo) { audioOut->Write(stereo); });
    // Made with or without an event log, because the summary takes the last level's result from
    // it.
    EventSources sources(world, events ? &*events : nullptr);
    std::optional<ReminderToasts> toasts;
    // Here `headless` decides only about the toasts; whether the frames run headless depends on
    // `loop` being empty, so the caller has to keep the two in agreement.
    if (!options.headless) toasts.emplace(world);
    ScriptPlayer player(world, std::move(script));
    world.scenes().OnSceneLoadFailed(
        [&loadFailures](int, const std::string& error) { loadFailures.push_back(error); });

    // The handler has to be registered before the main scene is loaded, or the load it waits for
    // could pass unnoticed.
    if (levelIndex) StartOnLevel(world, *levelIndex);
    world.scenes().LoadScene(0);
    const auto eventsLost = [&] { return events && events->failedFrame() >= 0; };
    const auto recordingLost = [&] { return recorder.failedFrame() >= 0; };
    // The order counts: the clock moves first, so script commands act on the new time, and the
    // recorder learns the frame number before the player acts, since commands are written under
    // it. False from the last line marks this frame as the final one; after a lost log or
    // recording the frame is not even counted.
    const auto frame = [&](int number) {
        if (eventsLost() || recordingLost()) return false;
        result.summary.frames = number;
        if (clock) clock->BeforeFrame(world.time().deviceTime);
        recorder.BeforeFrame(number);
        player.BeforeFrame(number);
        return !player.QuitsIn(number);
    };
    engine::StartPhases::End("ready");
    if (loop) {
        if (const int status = loop(world, frame)) return stop(status, "the game could not run in a window");
    } else {
        // Rounded to whole frames: 2.5 s gives 150, and 0.01666 s gives 0.9996, rounded to 1. The
        // longest run allowed, 1e7 s, gives 600 million, which fits an int.
        const auto frames =
            static_cast<int>(std::llround(options.seconds.value_or(kHeadlessSeconds) * kFramesPerSecond));
        for (int number = 1; number <= frames && !eventsLost() && !recordingLost(); ++number) {
            // A quit still lets its own frame run: the tick comes before the break, so a quit in
            // frame 120 leaves 120 frames played.
            const bool more = frame(number);
            world.Tick(kFrameSeconds);
            if (number == 1) engine::StartPhases::End("frame");
            if (!more) break;
        }
    }

    // Comes before the check below, so that a failure to write this closing line is caught too. A
    // window closed before its first frame has no last frame to name.
    if (result.summary.frames > 0) recorder.End(result.summary.frames);
    if (recordingLost())
        return stop(kRunBadInput, "cannot write the recording " + options.recordFile + " (from frame " +
                                      std::to_string(recorder.failedFrame()) + ")");
    if (eventsLost())
        return stop(kRunBadInput, "cannot write the event log " + options.eventsFile + " (from frame " +
                                      std::to_string(events->failedFrame()) + ")");
    // Counted before the move, after which the vector's contents cannot be relied on.
    const size_t failedLoads = loadFailures.size();
    result.problems = std::move(loadFailures);
    for (const std::string& problem : player.problems())
        result.problems.push_back(problem);
    if (audioOut && !audioOut->ok())
        result.problems.push_back("the audio file " + options.audioOut + " is cut short");
    result.summary.lastResult = sources.lastResult();
    result.summary.coinsPickedUp = Playermove::coinplayer;
    const GameManager* manager = GameManager::Instance();
    // A stop here adds to the load failures already collected, which may say why the manager is
    // absent.
    if (!manager) return stop(kRunCannotStart, "the main scene has no game manager");
    result.summary.level = manager->CurrentLevel();
    result.summary.coins = manager->profile->GetGold();
    result.summary.hash = HashGameState(world);
    // A scene that failed to load outranks the rest: one failed load and two script problems give
    // kRunCannotStart, while a cut-short audio file alone gives kRunScriptFailed.
    if (!result.problems.empty()) result.status = failedLoads > 0 ? kRunCannotStart : kRunScriptFailed;
    return result;
}

int RunAndReport(const Options& options, std::ostream& out, std::ostream& err, const FrameLoop& loop) {
    const RunResult result = Run(options, loop);
    for (const std::string& problem : result.problems)
        err << "runner: " << problem << '\n';
    // The other statuses can come from a run that stopped before its summary was filled in, so the
    // line is held back for them.
    if (result.status == kRunDone || result.status == kRunScriptFailed) out << result.summary.Line() << '\n';
    return result.status;
}

}  // namespace session
