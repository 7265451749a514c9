// DataFolder: where the player's data folder is under the XDG rules, and creating it.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <string>

#include "engine/core/DataFolder.h"
#include "support/ContentFolder.h"
#include "support/LogCapture.h"

namespace engine {
namespace {

// Sets or unsets one environment variable and puts the old state back afterwards.
class EnvOverride {
public:
    // A null value means unset, which differs from setting an empty string. The name is kept as a
    // pointer and used again in the destructor, so it must outlive the object; string literals do.
    EnvOverride(const char* name, const char* value) : name_(name) {
        // The old value is copied because the pointer from getenv may no longer hold it once the
        // variable is changed.
        if (const char* old = getenv(name)) old_ = old;
        if (value) {
            setenv(name, value, 1);
        } else {
            unsetenv(name);
        }
    }
    ~EnvOverride() {
        if (old_) {
            setenv(name_, old_->c_str(), 1);
        } else {
            unsetenv(name_);
        }
    }
    // A copy would restore the variable a second time, possibly after another override had been
    // set.
    EnvOverride(const EnvOverride&) = delete;
    EnvOverride& operator=(const EnvOverride&) = delete;

private:
    const char* name_;
    // Empty when the variable did not exist, so that the destructor unsets it instead of leaving
    // an empty string.
    std::optional<std::string> old_;
};

TEST(DataFolder, FollowsTheXdgRules) {
    const struct {
        const char* name;
        const char* xdgDataHome;
        const char* expected;
    } cases[] = {
        {"absolute XDG_DATA_HOME", "/srv/data", "/srv/data/runner"},
        {"unset", nullptr, "/home/tester/.local/share/runner"},
        {"empty", "", "/home/tester/.local/share/runner"},
        {"relative is ignored", "data/here", "/home/tester/.local/share/runner"},
    };
    // Fixed for the whole test, so the fallback rows do not depend on who runs it.
    EnvOverride home("HOME", "/home/tester");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Lives for one pass of the loop, so a row never sees the value of the row before.
        EnvOverride xdg("XDG_DATA_HOME", c.xdgDataHome);
        EXPECT_EQ(DataFolder::Default("runner"), std::filesystem::path(c.expected));
    }
}

TEST(DataFolder, EnsureExistsMakesTheChainOrSaysWhyNot) {
    testing::ContentFolder folder;
    testing::LogCapture log;
    // Counts afresh at each call, so it can be asked again after more steps have logged.
    const auto errors = [&] {
        return std::count_if(log.lines.begin(), log.lines.end(),
                             [](const testing::LogCapture::Line& l) { return l.level == LogLevel::Error; });
    };
    const std::filesystem::path chain = folder.Path() / "share" / "runner";
    EXPECT_TRUE(DataFolder::EnsureExists(chain));
    EXPECT_TRUE(std::filesystem::is_directory(chain));
    EXPECT_TRUE(DataFolder::EnsureExists(chain)) << "an existing folder is fine";
    EXPECT_EQ(errors(), 0);

    // An ordinary file now stands where a folder is wanted: the first call finds it in place of
    // the folder itself, the second as a parent, and each logs one error.
    folder.Write("file", "x");
    EXPECT_FALSE(DataFolder::EnsureExists(folder.Path() / "file"));
    EXPECT_FALSE(DataFolder::EnsureExists(folder.Path() / "file" / "below"));
    ASSERT_EQ(errors(), 2);
    EXPECT_TRUE(log.Contains((folder.Path() / "file" / "below").string()));
}

}  // namespace
}  // namespace engine
