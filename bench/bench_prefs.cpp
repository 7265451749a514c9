// Cost of the stored settings: one committed SetInt on a file-backed store (each a transaction of its own),
// against reads and an in-memory store. Times each call on its own and prints the median and p99.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <cstdio>
#include <filesystem>
#include <string>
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

}  // namespace

int main() {
    std::string pattern = (std::filesystem::temp_directory_path() / "runner-bench-prefs-XXXXXX").string();
    if (!mkdtemp(pattern.data())) {
        std::perror("mkdtemp");
        return 1;
    }
    const std::filesystem::path folder = pattern;
    std::printf("settings file in %s, %d timed calls each\n", folder.c_str(), kSamples);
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

    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
    return 0;
}
