// Cost of the stored settings: one committed SetInt on a file-backed store (each a transaction of its own),
// against reads and an in-memory store. Times each call on its own and prints the median and p99. Then a
// run of game-like frames, some of which save settings as a level's end does, and the worst of those
// frames against the frame budget the settings may take.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "bench/support/Samples.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/prefs/PrefsStore.h"

namespace {

constexpr int kSamples = 2000;
constexpr int kWarmUp = 100;

template <typename Call>
void Measure(const char* name, Call call) {
    for (int i = 0; i < kWarmUp; ++i)
        call(i);
    const bench::Summary s =
        bench::Summarise(bench::TimeEach(kSamples, bench::kMicro, [&](int i) { call(kWarmUp + i); }));
    std::printf("%-44s median %8.2f us   p99 %8.2f us   max %8.2f us\n", name, s.median, s.p99, s.max);
}

// A frame's own work, a few microseconds of it, so that a frame has a cost without the settings.
void FrameWork(std::chrono::microseconds length) {
    const auto end = std::chrono::steady_clock::now() + length;
    while (std::chrono::steady_clock::now() < end) {
    }
}

// Frames of a few microseconds started a millisecond apart (the game waits out the rest of its frame too,
// and the worker runs meanwhile), every twentieth ending a level: the writes the game makes then (coins,
// stars, level, keys and two saved records of about 200 bytes). Level ends come far more often than in
// play so that the write-ahead log passes its checkpoint size a few times in the run.
void MeasureFrames() {
    constexpr int kFrames = 10000;
    constexpr int kWriteEvery = 20;
    constexpr auto kFramePeriod = std::chrono::milliseconds(1);
    constexpr double kGoalMs = 2.0;
    const std::string record(200, 'r');
    std::vector<double> withWrites, without;
    auto next = std::chrono::steady_clock::now();
    for (int frame = 0; frame < kFrames; ++frame) {
        std::this_thread::sleep_until(next);
        next += kFramePeriod;
        const bool writes = frame % kWriteEvery == kWriteEvery - 1;
        const auto start = std::chrono::steady_clock::now();
        FrameWork(std::chrono::microseconds(5));
        if (writes) {
            engine::PlayerPrefs::SetInt("GOLD", frame);
            engine::PlayerPrefs::SetInt("STAR", frame / 3);
            engine::PlayerPrefs::SetInt("Level", frame / kWriteEvery);
            engine::PlayerPrefs::SetInt("KEY", frame % 3);
            engine::PlayerPrefs::SetString("DataLevel", record);
            engine::PlayerPrefs::SetString("DataShop", record);
        }
        const double ms =
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        (writes ? withWrites : without).push_back(ms);
    }
    const bench::Summary w = bench::Summarise(withWrites);
    const bench::Summary o = bench::Summarise(without);
    std::printf("%d frames 1 ms apart, %zu with 6 settings writes\n", kFrames, withWrites.size());
    std::printf(
        "frames with writes:    median %6.3f ms   p99 %6.3f ms   worst %6.3f ms (goal <= %.1f ms: %s)\n",
        w.median, w.p99, w.max, kGoalMs, w.max <= kGoalMs ? "met" : "NOT MET");
    std::printf("frames without writes: median %6.3f ms   p99 %6.3f ms   worst %6.3f ms\n", o.median, o.p99,
                o.max);
}

}  // namespace

int main() {
    std::string pattern = (std::filesystem::temp_directory_path() / "runner-bench-prefs-XXXXXX").string();
    if (!mkdtemp(pattern.data())) {
        std::perror("mkdtemp");
        return 1;
    }
    const std::filesystem::path folder = pattern;
    std::printf("settings file in %s, %d timed calls each\n", folder.c_str(), kSamples);
    std::error_code ignored;
    {
        engine::PrefsStore store = engine::PrefsStore::Open(folder);
        if (store.IsInMemory()) return 1;
        Measure("file SetInt, same key overwritten",
                [&](int i) { benchmark::DoNotOptimize(store.SetInt("GOLD", i)); });
        Measure("file SetInt, a new key each time",
                [&](int i) { benchmark::DoNotOptimize(store.SetInt("key" + std::to_string(i), i)); });
        Measure("file SetString, 1 KB text", [&, text = std::string(1024, 'x')](int) {
            benchmark::DoNotOptimize(store.SetString("DataLevel", text));
        });
        Measure("file GetInt, present key", [&](int) { benchmark::DoNotOptimize(store.GetInt("GOLD", 0)); });
        Measure("file GetInt, missing key",
                [&](int) { benchmark::DoNotOptimize(store.GetInt("absent", 0)); });
        Measure("file HasKey, present key", [&](int) { benchmark::DoNotOptimize(store.HasKey("GOLD")); });
    }
    {
        engine::PrefsStore memory = engine::PrefsStore::OpenInMemory();
        Measure("memory SetInt, same key overwritten",
                [&](int i) { benchmark::DoNotOptimize(memory.SetInt("GOLD", i)); });
        Measure("memory GetInt, present key",
                [&](int) { benchmark::DoNotOptimize(memory.GetInt("GOLD", 0)); });
    }
    engine::PlayerPrefs::Open(folder);
    Measure("PlayerPrefs::GetInt (locked facade), file",
            [](int) { benchmark::DoNotOptimize(engine::PlayerPrefs::GetInt("GOLD", 0)); });
    Measure("PlayerPrefs::SetInt (locked facade), file",
            [](int i) { benchmark::DoNotOptimize(engine::PlayerPrefs::SetInt("GOLD", i)); });
    engine::PlayerPrefs::Close();

    std::filesystem::remove_all(folder / "frames", ignored);
    engine::PlayerPrefs::Open(folder / "frames");
    MeasureFrames();
    engine::PlayerPrefs::Close();

    std::filesystem::remove_all(folder, ignored);
    return 0;
}
