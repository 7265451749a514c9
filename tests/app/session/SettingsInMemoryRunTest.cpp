// A run whose stored settings stay in memory (what the level solver's forked runs need) plays as any run
// and leaves no settings file in its data folder.
#include <filesystem>

#include "HeadlessFixture.h"

namespace session {
namespace {

TEST_F(HeadlessRun, SettingsInMemoryWriteNoFile) {
    Options options = OptionsFor(3, "1 click UiMainLobby.btnHide\n");
    options.settingsInMemory = true;
    game::testing::FreshGameStatics fresh;
    const RunResult result = session::Run(options);
    EXPECT_EQ(result.status, kRunDone);
    // The game stored its settings as it went (the event log saw them), only not in the folder.
    EXPECT_FALSE(OfType(Events(), "prefs").empty());
    EXPECT_FALSE(std::filesystem::exists(folder.path() + "/data/settings.db"));
}

}  // namespace
}  // namespace session
