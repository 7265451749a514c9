/*
 * Checks which links the opener accepts and what it passes to the program that opens them. The
 * fixture replaces the process spawner with one that records its arguments, so nothing is started,
 * and listens to the signal that reports each attempt. A link goes through Open, which either
 * refuses it or turns it into a web address, hands that to the spawner as one argument and reports
 * the result. The settings tests then change the opener and the store page, first directly and
 * then through a JSON file.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/scene/World.h"
#include "sdk/links/LinkOpener.h"
#include "support/WorldFixture.h"

namespace sdk {
namespace {

class LinkOpenerTest : public engine::testing::WorldTest {
protected:
    LinkOpenerTest() {
        // The spawner's return value stands for whether the program could be started, and
        // spawnWorks lets a test make that fail.
        links.SetSpawner([this](const std::vector<std::string>& argv) {
            spawned.push_back(argv);
            return spawnWorks;
        });
        links.linkOpened.Add([this](const std::string& url, bool opened) { told.emplace_back(url, opened); });
    }

    LinkOpener& links = world.Get<LinkOpener>();
    std::vector<std::vector<std::string>> spawned;
    std::vector<std::pair<std::string, bool>> told;
    bool spawnWorks = true;
};

struct LinkCase {
    std::string url;
    std::string opens;  // what the opener is given; empty: refused
};

const std::string kStore = "https://play.google.com/store/apps/details?id=";

TEST_F(LinkOpenerTest, TakesOnlyWebAndStoreLinksAndHandsEachOnAsOneArgument) {
    // Beyond the scheme, a web link needs a host and may hold no spaces, quotes, backticks or line
    // breaks. A store link must be a details link with a package name and nothing after it; a name
    // with an empty part or a leading digit is refused.
    const LinkCase cases[] = {
        {"https://example.com/page?a=1", "https://example.com/page?a=1"},
        {"http://example.com", "http://example.com"},
        // Schemes are case-insensitive; the link is handed on as written.
        {"HTTPS://EXAMPLE.COM/", "HTTPS://EXAMPLE.COM/"},
        // Shell words are plain characters of one argument here.
        {"https://x.test/a?q=$(touch%20/tmp/p);'b'&c=`", ""},  // the backtick must be encoded
        {"https://x.test/a?q=$(touch%20/tmp/p);'b'&c=d", "https://x.test/a?q=$(touch%20/tmp/p);'b'&c=d"},
        {"market://details?id=com.zorvik.runner", kStore + "com.zorvik.runner"},
        {"MARKET://details?id=a_b.c1", kStore + "a_b.c1"},
        {"market://details?id=", ""},
        {"market://details?id=com..runner", ""},
        {"market://details?id=.com", ""},
        {"market://details?id=1com.runner", ""},
        {"market://details?id=com.runner&referrer=x", ""},
        {"market://search?q=runner", ""},
        {"market:details?id=com.runner", ""},
        {"https://x.test/a b", ""},
        {"https://x.test/\"quoted\"", ""},
        {"https://x.test/\nmore", ""},
        {"https:///path-without-host", ""},
        {"https:", ""},
        {"javascript:alert(1)", ""},
        {"file:///etc/passwd", ""},
        {"intent://scan/#Intent;scheme=zxing;end", ""},
        {"ftp://example.com", ""},
        {"example.com", ""},
        {"", ""},
    };
    for (const LinkCase& c : cases) {
        // Both records start empty for each link, so the counts below belong to this case alone.
        spawned.clear();
        told.clear();
        const bool opened = links.Open(c.url);
        EXPECT_EQ(opened, !c.opens.empty()) << c.url;
        // The signal fires once per call, for refused links too, and carries the link as the
        // caller wrote it rather than the rewritten one.
        ASSERT_EQ(told.size(), 1u) << c.url;
        EXPECT_EQ(told[0], std::make_pair(c.url, opened));
        if (c.opens.empty()) {
            EXPECT_TRUE(spawned.empty()) << c.url;
            EXPECT_TRUE(log.Contains("refused")) << c.url;
        } else {
            // Exactly one process with two arguments: the opener and the whole link. Since the
            // link stays a single element, characters such as $( or ; do not split it.
            EXPECT_EQ(spawned, (std::vector<std::vector<std::string>>{{"xdg-open", c.opens}})) << c.url;
        }
    }
}

TEST_F(LinkOpenerTest, WithoutSpawnerOnlyLogsAndWithoutOpenerOpensNothing) {
    // With no spawner set, Open still counts as a success and the log shows the rewritten link
    // that would have been opened.
    links.SetSpawner({});
    EXPECT_TRUE(links.Open("market://details?id=com.runner"));
    EXPECT_TRUE(log.Contains("https://play.google.com/store/apps/details?id=com.runner"));

    links.SetSpawner([this](const std::vector<std::string>& argv) {
        spawned.push_back(argv);
        return true;
    });
    // An empty opener makes Open return false before the spawner is called, even though one is set
    // and the link is acceptable.
    links.SetSettings({.opener = "", .storePage = "https://store.test/{id}/page"});
    EXPECT_FALSE(links.Open("https://example.com"));
    EXPECT_TRUE(spawned.empty());

    // The {id} in the store page is replaced by the package name, wherever it stands: /{id}/page
    // becomes /com.runner/page.
    links.SetSettings({.opener = "my-opener", .storePage = "https://store.test/{id}/page"});
    EXPECT_TRUE(links.Open("market://details?id=com.runner"));
    EXPECT_EQ(spawned,
              (std::vector<std::vector<std::string>>{{"my-opener", "https://store.test/com.runner/page"}}));

    // An acceptable link whose program cannot be started ends as false, both in the return value
    // and in the signal.
    spawnWorks = false;
    links.SetSpawner([this](const std::vector<std::string>&) { return spawnWorks; });
    EXPECT_FALSE(links.Open("https://example.com"));
    EXPECT_EQ(told.back(), std::make_pair(std::string("https://example.com"), false));
}

TEST(LinkSettingsTest, BadValuesAreLoggedAndKeepTheirDefaults) {
    engine::testing::LogCapture log;
    const auto path = std::filesystem::path(::testing::TempDir()) / "links-settings.json";
    const auto load = [&](const char* text) {
        // The temporary stream closes with this statement, so Load reads the complete text; each
        // call replaces the previous content of the file.
        std::ofstream(path) << text;
        return LinkSettings::Load(path.string());
    };
    const LinkSettings defaults;

    LinkSettings s = load(R"({"opener": "sensible-browser", "storePage": "https://s.test/?p={id}"})");
    EXPECT_EQ(s.opener, "sensible-browser");
    EXPECT_EQ(s.storePage, "https://s.test/?p={id}");
    EXPECT_FALSE(log.Contains("LinkOpener"));

    // The opener must be a bare program name, so one with a space and an argument is refused, as
    // is a store page that is not a web address.
    s = load(R"({"opener": "rm -rf", "storePage": "javascript:{id}"})");
    EXPECT_EQ(s.opener, defaults.opener);
    EXPECT_EQ(s.storePage, defaults.storePage);
    EXPECT_TRUE(log.Contains("\"opener\""));
    EXPECT_TRUE(log.Contains("\"storePage\""));

    // The opener has the wrong type here, and the page is a web address but lacks the {id} that
    // the package name would replace.
    s = load(R"({"opener": 3, "storePage": "https://s.test/no-id"})");
    EXPECT_EQ(s.opener, defaults.opener);
    EXPECT_EQ(s.storePage, defaults.storePage);

    s = load("[not json");
    EXPECT_EQ(s.opener, defaults.opener);
    EXPECT_TRUE(log.Contains("not a JSON object"));

    std::filesystem::remove(path);
    s = LinkSettings::Load(path.string());
    EXPECT_EQ(s.opener, defaults.opener);
}

}  // namespace
}  // namespace sdk
