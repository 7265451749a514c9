#include "tools/solver/Search.h"

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <optional>
#include <thread>
#include <vector>

#include "app/session/RunLoop.h"
#include "app/session/ScriptPlayer.h"
#include "app/session/TemporaryFolder.h"
#include "engine/input/InputSystem.h"
#include "engine/scene/World.h"
#include "game/GameStatics.h"
#include "game/runner/Playermove.h"
#include "game/track/Collectibles.h"
#include "game/track/touch.h"
#include "tools/solver/LevelRun.h"
#include "tools/solver/RunnerKey.h"
#include "tools/solver/SharedArena.h"

namespace solver {

namespace {

using session::Direction;
using Clock = std::chrono::steady_clock;

constexpr double kFrameSeconds = 1.0 / session::kFramesPerSecond;
// A branch still running after this long fell off the track or is stuck: it counts as dead.
constexpr int kMaxRunFrames = 300 * session::kFramesPerSecond;
// The start line clicks PLAY at 0.5 s; a level not in play well after that is not started by it.
constexpr int kMaxLobbyFrames = 10 * session::kFramesPerSecond;
// A checkpoint is a process kept at a decision frame; the branches below it are played by children
// forked from it that replay the decisions since it. Forking costs more the longer the chain of processes
// above (the kernel links each copy's memory to all its ancestors'), replaying costs the frames replayed:
// a checkpoint every 20 decisions (120 frames, a few milliseconds to replay) keeps both small.
constexpr int kCheckpointDecisions = 20;
// A chain of checkpoints this long is a level far longer than any.
constexpr int kMaxLiveProcesses = 1024;
constexpr int kMaxInputs = kMaxRunFrames / 2;
// Coins this far ahead of the runner draw it to their lane.
constexpr float kCoinHorizon = 20;

enum State : int { kSearching = 0, kFound, kTimedOut, kFailed };

// What the processes of one search share.
struct Shared {
    int state;
    int live;
    int deepest;
    long long branches;
    long long pruned;
    int deathFrame;
    char killer[128];
    char reason[64];
    char error[256];
    int finishFrame;
    int coins;
    int inputCount;
    int inputFrames[kMaxInputs];
    int inputDirections[kMaxInputs];
    // A branch's decisions since its checkpoint, told to the checkpoint as the branch ends: the option
    // taken and the options there were at each.
    int reportLength;
    std::uint8_t reportTaken[kCheckpointDecisions];
    std::uint8_t reportCount[kCheckpointDecisions];
    VisitedSet<(1u << 21)> visited;
};

void CopyText(char* to, size_t size, const std::string& text) {
    std::snprintf(to, size, "%s", text.c_str());
}

// The threads of this process, as the kernel counts them.
int ThreadCount() {
    std::error_code error;
    int count = 0;
    for (std::filesystem::directory_iterator it("/proc/self/task", error), end; !error && it != end;
         it.increment(error))
        ++count;
    return count;
}

// The threads of this process once the other threads are over, or after two seconds: the remote
// services' dependency check answers on a thread of its own that ends at once, and may be ending just now.
int ThreadsAfterWaiting() {
    int threads = ThreadCount();
    for (int wait = 0; threads != 1 && wait < 2000; ++wait) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        threads = ThreadCount();
    }
    return threads;
}

int LaneOf(float x) {
    return x < -1.25f ? 0 : x > 1.25f ? 2 : 1;
}

class Searcher {
public:
    Searcher(const SearchSettings& settings, Shared& shared)
        : settings_(settings),
          shared_(shared),
          deadline_(Clock::now() + std::chrono::duration_cast<Clock::duration>(
                                       std::chrono::duration<double>(settings.timeLimitSeconds))) {}

    int Loop(engine::World& world, const std::function<bool(int)>& frame);

private:
    // What a process plays at a decision frame; `stop` for the search's first process once it is over.
    struct Choice {
        bool stop = false;
        std::optional<Direction> key;
    };
    struct Decision {
        std::uint8_t taken;
        std::uint8_t count;
    };

    Choice Decide(int frame, engine::World& world);
    // This process becomes a checkpoint: it searches every branch below the decision it is at by forking
    // a child per branch, then ends as a branch of its own checkpoint.
    Choice Checkpoint(const std::vector<std::optional<Direction>>& options);
    std::vector<std::optional<Direction>> Options(const Playermove& runner) const;
    // Ends this branch: tells its checkpoint the decisions it took; a child leaves the process, the first
    // process goes back to end its run.
    Choice Leave();
    void Fail(const std::string& why);
    void Died(int frame);
    void Finished(int frame);
    void NoteMove(int frame, Direction key, const Playermove& runner);
    static std::vector<int> Ages(const std::vector<int>& began, int frame, int span);

    const SearchSettings& settings_;
    Shared& shared_;
    const Clock::time_point deadline_;
    bool root_ = true;
    RunnerWatch watch_;
    int nextDecision_ = 0;
    // The decisions since this process's checkpoint: those it replays (`plan_`), those it took.
    std::vector<std::uint8_t> plan_;
    std::vector<Decision> taken_;
    std::vector<RouteInput> path_;
    std::vector<int> jumps_, slides_;             // the frames effective jumps and slides began in
    std::vector<std::pair<float, float>> coins_;  // the level's coins, (z, x) by z
};

int Searcher::Loop(engine::World& world, const std::function<bool(int)>& frame) {
    for (int number = 1;; ++number) {
        if (!frame(number)) return 0;
        std::optional<Direction> key;
        if (watch_.started() && number >= nextDecision_) {
            const Choice choice = Decide(number, world);
            if (choice.stop) return 0;
            key = choice.key;
            nextDecision_ = number + settings_.step;
        }
        if (key) {
            engine::InputSystem& input = world.Get<engine::InputSystem>();
            input.KeyDown(session::ArrowKey(*key));
            input.KeyUp(session::ArrowKey(*key));
            path_.push_back({number, *key});
        }
        world.Tick(kFrameSeconds);
        watch_.AfterFrame(world);
        if (!watch_.started()) {
            if (number < kMaxLobbyFrames) continue;
            Fail(settings_.level + " is not in play " +
                 std::to_string(kMaxLobbyFrames / session::kFramesPerSecond) + " s after PLAY (" +
                 kStartLine + ")");
            return 0;
        }
        if (nextDecision_ == 0) nextDecision_ = number + 1;
        if (key && watch_.runner()) NoteMove(number, *key, *watch_.runner());
        if (watch_.finished()) {
            Finished(number);
            if (Leave().stop) return 0;
        } else if (watch_.dead() || number >= kMaxRunFrames) {
            Died(number);
            if (Leave().stop) return 0;
        }
    }
}

Searcher::Choice Searcher::Decide(int frame, engine::World& world) {
    if (shared_.state != kSearching) return Leave();
    const Playermove* runner = watch_.runner();
    if (!runner) {
        Fail("the level's runner is gone");
        return Leave();
    }
    const std::vector<std::optional<Direction>> options = Options(*runner);
    const size_t at = taken_.size();
    // Replayed: the states on the way were searched by an earlier branch.
    if (at < plan_.size()) {
        taken_.push_back({plan_[at], static_cast<std::uint8_t>(options.size())});
        return {false, options[plan_[at]]};
    }
    if (Clock::now() > deadline_) {
        shared_.state = kTimedOut;
        return Leave();
    }
    if (root_) {
        for (const SpinningCoin* coin : world.FindObjectsOfType<SpinningCoin>(true)) {
            const engine::Vector3 position = coin->transform()->position();
            coins_.emplace_back(position.z, position.x);
        }
        std::ranges::sort(coins_);
    }
    const std::uint64_t key =
        RunnerKey(frame, *runner, Ages(jumps_, frame, kJumpFrames), Ages(slides_, frame, kSlideFrames));
    if (shared_.visited.SeenWith(key, Playermove::coinplayer)) {
        ++shared_.pruned;
        return Leave();
    }
    ++shared_.branches;
    if (root_ || at == kCheckpointDecisions) return Checkpoint(options);
    taken_.push_back({0, static_cast<std::uint8_t>(options.size())});
    return {false, options[0]};
}

Searcher::Choice Searcher::Checkpoint(const std::vector<std::optional<Direction>>& options) {
    const std::vector<Decision> taken = std::move(taken_);
    std::vector<std::uint8_t> plan{0};
    while (shared_.state == kSearching) {
        if (const int threads = ThreadsAfterWaiting(); threads != 1) {
            Fail("cannot fork the game: it runs " + std::to_string(threads) + " threads");
            break;
        }
        if (shared_.live >= kMaxLiveProcesses) {
            Fail("the search is more than " + std::to_string(kMaxLiveProcesses) + " checkpoints deep");
            break;
        }
        // What is buffered would be written again by the child.
        std::cout.flush();
        std::cerr.flush();
        std::fflush(nullptr);
        const pid_t child = fork();
        if (child < 0) {
            Fail("cannot fork the game for a branch");
            break;
        }
        if (child == 0) {
            root_ = false;
            shared_.deepest = std::max(shared_.deepest, ++shared_.live);
            plan_ = std::move(plan);
            taken_ = {{plan_[0], static_cast<std::uint8_t>(options.size())}};
            return {false, options[plan_[0]]};
        }
        int status = 0;
        while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
        }
        --shared_.live;
        if (!WIFEXITED(status))
            Fail("a branch of the search ended by signal " + std::to_string(WTERMSIG(status)));
        if (shared_.state != kSearching) break;
        // Depth first: the next option of the deepest decision that has one left.
        int deepest = std::min(shared_.reportLength, kCheckpointDecisions) - 1;
        while (deepest >= 0 && shared_.reportTaken[deepest] + 1 >= shared_.reportCount[deepest])
            --deepest;
        if (deepest < 0) break;
        plan.assign(shared_.reportTaken, shared_.reportTaken + deepest + 1);
        ++plan.back();
    }
    taken_ = taken;
    return Leave();
}

std::vector<std::optional<Direction>> Searcher::Options(const Playermove& runner) const {
    // Toward the lane of the next coins first, so that the first route found picks up many; then on as
    // it runs, the other lanes, a jump and a slide. Keys that would do nothing are left out.
    const int lane = runner.Lanechoice;
    const float z = runner.transform()->position().z;
    std::optional<Direction> toward;
    const auto next = std::ranges::upper_bound(coins_, std::pair{z + 1, 1e9f});
    if (next != coins_.end() && next->first <= z + kCoinHorizon) {
        const int coinLane = LaneOf(next->second);
        if (coinLane != lane) toward = coinLane < lane ? Direction::Left : Direction::Right;
    }
    std::vector<std::optional<Direction>> options;
    if (toward) options.push_back(toward);
    options.push_back(std::nullopt);
    if (lane > 0 && toward != Direction::Left) options.push_back(Direction::Left);
    if (lane < 2 && toward != Direction::Right) options.push_back(Direction::Right);
    if (runner.controller && runner.controller->isGrounded()) options.push_back(Direction::Up);
    if (Playermove::slideplayer != "y") options.push_back(Direction::Down);
    return options;
}

Searcher::Choice Searcher::Leave() {
    shared_.reportLength = static_cast<int>(std::min<size_t>(taken_.size(), kCheckpointDecisions));
    for (int i = 0; i < shared_.reportLength; ++i) {
        shared_.reportTaken[i] = taken_[i].taken;
        shared_.reportCount[i] = taken_[i].count;
    }
    if (root_) return {true, {}};
    // No destructor, no buffer flushed: the world and the files belong to the first process.
    _exit(0);
}

void Searcher::Fail(const std::string& why) {
    if (shared_.state == kFailed) return;
    shared_.state = kFailed;
    CopyText(shared_.error, sizeof shared_.error, why);
}

void Searcher::Died(int frame) {
    if (frame <= shared_.deathFrame) return;
    shared_.deathFrame = frame;
    const bool killed = Playermove::gameflag == 0;
    CopyText(shared_.killer, sizeof shared_.killer, killed ? touch::by : "");
    CopyText(shared_.reason, sizeof shared_.reason, killed ? touch::reason.value_or("") : "");
}

void Searcher::Finished(int frame) {
    if (shared_.state != kSearching) return;
    if (path_.size() > static_cast<size_t>(kMaxInputs)) return Fail("the route has too many inputs");
    shared_.state = kFound;
    shared_.finishFrame = frame;
    shared_.coins = Playermove::coinplayer;
    shared_.inputCount = static_cast<int>(path_.size());
    for (size_t i = 0; i < path_.size(); ++i) {
        shared_.inputFrames[i] = path_[i].frame;
        shared_.inputDirections[i] = static_cast<int>(path_[i].direction);
    }
}

void Searcher::NoteMove(int frame, Direction key, const Playermove& runner) {
    // A jump sets the upward speed to exactly `jumper` in the step it starts; a slide always starts.
    if (key == Direction::Up && runner.direction.y == runner.jumper) jumps_.push_back(frame);
    if (key == Direction::Down && runner.slide == "y") slides_.push_back(frame);
}

std::vector<int> Searcher::Ages(const std::vector<int>& began, int frame, int span) {
    std::vector<int> ages;
    for (const int at : began)
        if (frame - at < span) ages.push_back(frame - at);
    return ages;
}

}  // namespace

SearchResult Search(const SearchSettings& settings) {
    SearchResult result;
    SharedArena<Shared> shared;
    if (!shared.get()) {
        result.error = "cannot map the search's shared memory";
        return result;
    }
    const session::TemporaryFolder folder("runner-solve");
    const std::filesystem::path script = folder.path() / "start.script";
    if (folder.path().empty() || !WriteTextFile(script, std::string(kStartLine) + "\n")) {
        result.error = "cannot write the start script in a temporary folder";
        return result;
    }
    session::Options options = LevelRunOptions(settings.contentDir, settings.level, script);
    // The branches are copies of this process: each must keep its settings to itself.
    options.settingsInMemory = true;
    Searcher searcher(settings, *shared.get());
    ResetGameStatics();
    const session::RunResult run =
        session::Run(options, [&](engine::World& world, const std::function<bool(int)>& frame) {
            return searcher.Loop(world, frame);
        });
    ResetGameStatics();

    const Shared& s = *shared.get();
    result.branches = s.branches;
    result.pruned = s.pruned;
    result.deepest = s.deepest;
    result.deathFrame = s.deathFrame;
    result.killer = s.killer;
    result.reason = s.reason;
    if (run.status == session::kRunBadInput || run.status == session::kRunCannotStart) {
        for (const std::string& problem : run.problems)
            result.error += (result.error.empty() ? "" : "; ") + problem;
        return result;
    }
    switch (s.state) {
        case kFound:
            result.kind = SearchResult::Kind::Found;
            result.route.level = settings.level;
            result.route.finishFrame = s.finishFrame;
            result.route.coins = s.coins;
            for (int i = 0; i < s.inputCount; ++i)
                result.route.inputs.push_back(
                    {s.inputFrames[i], static_cast<Direction>(s.inputDirections[i])});
            break;
        case kTimedOut:
            result.kind = SearchResult::Kind::TimedOut;
            break;
        case kFailed:
            result.error = s.error;
            break;
        default:
            result.kind = s.deathFrame > 0 ? SearchResult::Kind::NoRoute : SearchResult::Kind::Failed;
            if (s.deathFrame == 0) result.error = "the level ended before the runner was in play";
            break;
    }
    return result;
}

}  // namespace solver
