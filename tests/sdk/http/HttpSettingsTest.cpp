/*
 * Checks how the HTTP settings are read from a JSON file: good values are taken as they are, bad
 * ones are logged by key and leave the default, and a missing file gives the defaults without a
 * log line. Each test writes its text to a temporary file, loads it and looks at both the values
 * and the captured log.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "sdk/http/HttpSettings.h"
#include "support/LogCapture.h"

namespace sdk {
namespace {

class HttpSettingsTest : public ::testing::Test {
protected:
    HttpSettings LoadText(const std::string& text) {
        // The unnamed stream closes at the end of this statement, so the text is on disk before
        // Load opens the file.
        std::ofstream(path) << text;
        return HttpSettings::Load(path.string());
    }
    ~HttpSettingsTest() override { std::filesystem::remove(path); }

    // The running test's name is part of the file name, so tests run side by side do not overwrite
    // each other's settings.
    std::filesystem::path path =
        std::filesystem::temp_directory_path() /
        ("http_settings_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
         ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".json");
    engine::testing::LogCapture log;
};

TEST_F(HttpSettingsTest, ReadsEveryValue) {
    const HttpSettings s = LoadText(
        R"({"connectTimeoutSeconds": 2, "totalTimeoutSeconds": 9.5, "maxBodyBytes": 1000, "maxRedirects": 0})");
    EXPECT_EQ(s.connectTimeoutSeconds, 2);
    EXPECT_EQ(s.totalTimeoutSeconds, 9.5);
    EXPECT_EQ(s.maxBodyBytes, 1000);
    EXPECT_EQ(s.maxRedirects, 0);
    EXPECT_TRUE(log.lines.empty());
}

TEST_F(HttpSettingsTest, BadValuesAreLoggedAndKeepTheirDefaults) {
    const HttpSettings defaults;
    // One value has the wrong type and three are out of range. Zero is refused for the body cap,
    // though the test above accepts it for redirects.
    const HttpSettings s = LoadText(
        R"({"connectTimeoutSeconds": -1, "totalTimeoutSeconds": "fast", "maxBodyBytes": 0, "maxRedirects": 1000})");
    EXPECT_EQ(s.connectTimeoutSeconds, defaults.connectTimeoutSeconds);
    EXPECT_EQ(s.totalTimeoutSeconds, defaults.totalTimeoutSeconds);
    EXPECT_EQ(s.maxBodyBytes, defaults.maxBodyBytes);
    EXPECT_EQ(s.maxRedirects, defaults.maxRedirects);
    for (const char* key : {"connectTimeoutSeconds", "totalTimeoutSeconds", "maxBodyBytes", "maxRedirects"})
        EXPECT_TRUE(log.Contains(key)) << key;
}

TEST_F(HttpSettingsTest, ANonObjectIsLoggedAndAMissingFileIsQuiet) {
    LoadText("[1, 2");
    EXPECT_TRUE(log.Contains("not a JSON object"));
    // Emptied so that the last check sees only what loading the missing file logs.
    log.lines.clear();
    std::filesystem::remove(path);
    EXPECT_EQ(HttpSettings::Load(path.string()).maxRedirects, HttpSettings{}.maxRedirects);
    EXPECT_TRUE(log.lines.empty());
}

}  // namespace
}  // namespace sdk
