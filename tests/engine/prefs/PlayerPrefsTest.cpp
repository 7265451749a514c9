// PlayerPrefs: the in-memory store before Open, switching stores, the write observer and use from several
// threads.
#include <sqlite3.h>

#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "engine/prefs/PlayerPrefs.h"
#include "tests/engine/prefs/PrefsTestSupport.h"

namespace engine {
namespace {

using test::ErrorCapture;
using test::TempFolder;

// Exercises the static settings API against a real folder and a captured error log. The settings
// belong to the whole process rather than to a test, so the fixture closes them on both sides of
// each test, and each test starts on an empty in-memory store. A test then calls Open on its own
// temporary folder, writes and reads through the static calls, and judges the outcome by return
// values, the files left in the folder and the errors captured.
class PlayerPrefsTest : public ::testing::Test {
protected:
    PlayerPrefsTest() { PlayerPrefs::Close(); }
    ~PlayerPrefsTest() override {
        // The observer goes first because a test's lambda may hold references to locals that are
        // gone by now, also when an assertion ended the test early. This body runs before the
        // members are destroyed, so the store is closed while its folder still exists.
        PlayerPrefs::SetWriteObserver({});
        PlayerPrefs::Close();
    }

    TempFolder folder;
    ErrorCapture log;
};

TEST_F(PlayerPrefsTest, WorksInMemoryUntilOpenAndKeepsTheFileAcrossClose) {
    ASSERT_TRUE(PlayerPrefs::SetInt("GOLD", 5));
    EXPECT_EQ(PlayerPrefs::GetInt("GOLD", 0), 5);
    // Nothing may reach the disk before Open, even after a successful write.
    EXPECT_TRUE(std::filesystem::is_empty(folder.Path()));

    ASSERT_TRUE(PlayerPrefs::Open(folder.Path()));
    EXPECT_FALSE(PlayerPrefs::HasKey("GOLD")) << "the in-memory settings are not carried into the file";
    ASSERT_TRUE(PlayerPrefs::SetString("DataLevel", "{\"level\":4}"));
    PlayerPrefs::Save();

    PlayerPrefs::Close();
    EXPECT_FALSE(PlayerPrefs::HasKey("DataLevel")) << "after Close the settings are a fresh in-memory store";

    ASSERT_TRUE(PlayerPrefs::Open(folder.Path()));
    EXPECT_EQ(PlayerPrefs::GetString("DataLevel"), "{\"level\":4}");
    // Opening again closes the previous store first; the same file is simply taken up again.
    ASSERT_TRUE(PlayerPrefs::Open(folder.Path()));
    EXPECT_EQ(PlayerPrefs::GetString("DataLevel"), "{\"level\":4}");
    EXPECT_TRUE(PlayerPrefs::DeleteKey("DataLevel"));
    EXPECT_FALSE(PlayerPrefs::HasKey("DataLevel"));
    EXPECT_TRUE(log.errors.empty());
}

TEST_F(PlayerPrefsTest, OpenReportsAFallBackToMemory) {
    test::WriteBytes(folder.Path() / "blocker", "a file where the folder should be");
    // A regular file stands where the folder is expected, so Open returns false, yet the calls
    // below must still work from memory.
    EXPECT_FALSE(PlayerPrefs::Open(folder.Path() / "blocker"));
    EXPECT_TRUE(log.Mentions((folder.Path() / "blocker").string()));
    EXPECT_TRUE(PlayerPrefs::SetInt("GOLD", 1));
    EXPECT_EQ(PlayerPrefs::GetInt("GOLD"), 1);
    EXPECT_TRUE(PlayerPrefs::TakeDamagedCopy().empty());
}

TEST_F(PlayerPrefsTest, ADamagedFileSetAsideIsReportedOnce) {
    // These seven bytes are no SQLite database. Unlike the blocked folder above, this still lets
    // Open succeed, since the bad file is moved aside and a new one takes its place.
    test::WriteBytes(folder.Path() / "settings.db", "garbage");
    EXPECT_TRUE(PlayerPrefs::Open(folder.Path())) << "a fresh file is in use";
    EXPECT_TRUE(PlayerPrefs::SetInt("GOLD", 1));
    const std::filesystem::path kept = PlayerPrefs::TakeDamagedCopy();
    EXPECT_EQ(kept.parent_path(), folder.Path());
    EXPECT_EQ(test::ReadBytes(kept), "garbage");
    EXPECT_TRUE(PlayerPrefs::TakeDamagedCopy().empty()) << "told once";

    ASSERT_TRUE(PlayerPrefs::Open(folder.Path()));
    EXPECT_EQ(PlayerPrefs::GetInt("GOLD"), 1);
    EXPECT_TRUE(PlayerPrefs::TakeDamagedCopy().empty()) << "the next start finds a sound file";
}

TEST_F(PlayerPrefsTest, TheObserverSeesEachSuccessfulSetAndNothingElse) {
    ASSERT_TRUE(PlayerPrefs::Open(folder.Path()));
    std::vector<std::pair<std::string, PrefsValue>> seen;
    PlayerPrefs::SetWriteObserver([&](std::string_view key, const PrefsValue& value) {
        // Called outside the settings lock, so reading back must not deadlock and must see the write.
        EXPECT_TRUE(PlayerPrefs::HasKey(key));
        seen.emplace_back(std::string(key), value);
    });

    PlayerPrefs::SetInt("GOLD", 120);
    PlayerPrefs::SetFloat("Volume", 0.75f);
    PlayerPrefs::SetString("DataLevel", "3");
    // Neither deletion may add an entry, so the expected list ends with the three sets above.
    PlayerPrefs::DeleteKey("GOLD");
    PlayerPrefs::DeleteAll();

    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open((folder.Path() / "settings.db").c_str(), &other), SQLITE_OK);
    // A second connection holding the write lock makes the store's own write fail.
    ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
    EXPECT_FALSE(PlayerPrefs::SetInt("GOLD", 1)) << "a failed write is not observed";
    // The lock must be released before the last SetInt, or that write would fail too and the final
    // size check would prove nothing about removing the observer.
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);

    const std::vector<std::pair<std::string, PrefsValue>> expected = {
        {"GOLD", PrefsValue(120)},
        {"Volume", PrefsValue(0.75f)},
        {"DataLevel", PrefsValue(std::string("3"))}};
    EXPECT_EQ(seen, expected);

    PlayerPrefs::SetWriteObserver({});
    PlayerPrefs::SetInt("GOLD", 2);
    EXPECT_EQ(seen.size(), expected.size()) << "an empty function removes the observer";
}

TEST_F(PlayerPrefsTest, CallsFromSeveralThreadsDoNotMixUp) {
    ASSERT_TRUE(PlayerPrefs::Open(folder.Path()));
    constexpr int kThreads = 4;
    constexpr int kWrites = 150;
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([t] {
            for (int i = 0; i < kWrites; ++i) {
                const std::string key = "t" + std::to_string(t) + "." + std::to_string(i);
                // Thread 2's write 7 stores 2007 under "t2.7". With 150 writes a thread, values
                // stay below the next thread's thousand, so a value landing under a wrong key
                // shows.
                PlayerPrefs::SetInt(key, t * 1000 + i);
                // The result is dropped; the call only mixes reads in among the other threads'
                // writes.
                PlayerPrefs::GetString(key);
            }
        });
    }
    for (std::thread& thread : threads)
        thread.join();

    int found = 0;
    for (int t = 0; t < kThreads; ++t) {
        for (int i = 0; i < kWrites; ++i) {
            // Adds 1 for each match. A missing key reads as -1, which equals no written value, so
            // a write that failed in a thread lowers the count below 600.
            found +=
                PlayerPrefs::GetInt("t" + std::to_string(t) + "." + std::to_string(i), -1) == t * 1000 + i;
        }
    }
    EXPECT_EQ(found, kThreads * kWrites);
    EXPECT_TRUE(log.errors.empty());
}

}  // namespace
}  // namespace engine
