// Paths named by content resolve inside their folder, or are refused with the reason.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/core/ContentPath.h"
#include "support/ContentFolder.h"

namespace engine {
namespace {

TEST(ContentPath, StaysInsideItsFolder) {
    // Two separate folders: content is the root that paths resolve against, and outside is only
    // the target of the link that leads away.
    testing::ContentFolder content, outside;
    std::filesystem::create_directory_symlink(outside.Path(), content.Path() / "away");
    std::filesystem::create_directory(content.Path() / "scenes");
    std::filesystem::create_directory_symlink(content.Path() / "scenes", content.Path() / "levels");
    // A refusal is matched as part of the error text, so some rows give just its tail. In
    // "scenes/../../x.json" the first ".." returns to the root and the second climbs above it,
    // while "scenes/../build.json" stops at the root and resolves.
    const struct {
        std::string relative;
        const char* refusal;  // nullptr: resolves
    } cases[] = {
        {"scenes/Main.json", nullptr},
        {"scenes/../build.json", nullptr},
        {"levels/Level1.json", nullptr},  // a link that stays inside
        {"new/not/yet.json", nullptr},    // need not exist
        {"", "an empty path"},
        {"/etc/passwd", "'/etc/passwd' is absolute"},
        {"../../etc/passwd", "'../../etc/passwd' leads out of the content folder"},
        {"scenes/../../x.json", "leads out of the content folder"},
        {"away/passwd", "'away/passwd' leads out of the content folder through a link"},
        {"away/../../x", "leads out of the content folder"},
    };
    for (const auto& c : cases) {
        std::string error;
        const auto path = ResolveContentPath(content.path(), c.relative, error);
        if (!c.refusal) {
            // The resolved path is the root joined with the text as given: ".." and links are
            // checked but stay in the result, as in "scenes/../build.json".
            EXPECT_EQ(path, content.path() + "/" + c.relative) << error;
            continue;
        }
        EXPECT_FALSE(path) << c.relative;
        EXPECT_NE(error.find(c.refusal), std::string::npos) << c.relative << ": " << error;
    }
}

}  // namespace
}  // namespace engine
