/*
 * Checks the services server over real HTTP on a loopback port. Each fixture test starts a server
 * of its own, sends its requests through Get and looks at status, headers and body, while SetFault
 * and Requests reach the same server object directly. The last test starts a server by itself,
 * since it needs a start that fails.
 */
#include <gtest/gtest.h>
#include <httplib.h>

#include <nlohmann/json.hpp>
#include <string>

#include "tools/services/Server.h"

namespace services {
namespace {

class ServerTest : public ::testing::Test {
protected:
    // Sets small limits that the fault test can recognise, such as 100000 bytes and 42 seconds.
    // ASSERT macros cannot be used in a constructor, so a failed start is recorded here and the
    // test body still runs.
    ServerTest() {
        options.slowSeconds = 0.3;
        options.hugeBytes = 100000;
        options.retryAfterSeconds = 42;
        server = std::make_unique<Server>(options);
        std::string error;
        port = server->Start(0, error);
        EXPECT_NE(port, 0) << error;
    }
    // Uses a new client for each request, so no connection is carried over. The result is false
    // when no response came, and it must not be dereferenced then.
    httplib::Result Get(const std::string& path) {
        httplib::Client client("127.0.0.1", port);
        return client.Get(path.c_str());
    }

    ServerOptions options;
    std::unique_ptr<Server> server;
    int port = 0;
};

TEST_F(ServerTest, PromotesTheSampleGamesButTheAskingOneWithAddressesOfItsOwn) {
    const auto r = Get("/api/cross_promotion?PackageName=com.zorvik.pebblepilot&Platform=0");
    ASSERT_TRUE(r);
    ASSERT_EQ(r->status, 200);
    const nlohmann::json answer = nlohmann::json::parse(r->body);
    ASSERT_EQ(answer["App"].size(), 4u);
    for (const nlohmann::json& app : answer["App"]) {
        EXPECT_NE(app["PackageName"], "com.zorvik.pebblepilot");
        const std::string creative = app["Creative"];
        EXPECT_TRUE(creative.starts_with(server->BaseUrl() + "/creatives/")) << creative;
        EXPECT_TRUE(app["Version"].is_number_integer());
        EXPECT_TRUE(app["Type"] == 0 || app["Type"] == 2);
    }
}

TEST_F(ServerTest, ServesTheCreativesItMadeAsPngAndMp4) {
    const nlohmann::json answer = nlohmann::json::parse(Get("/api/cross_promotion?PackageName=x")->body);
    int images = 0, videos = 0;
    for (const nlohmann::json& app : answer["App"]) {
        // The creative's address is absolute while Get takes a path, so the base is cut off,
        // leaving for instance "/creatives/a.png".
        const std::string path = app["Creative"].get<std::string>().substr(server->BaseUrl().size());
        const auto r = Get(path);
        ASSERT_TRUE(r);
        ASSERT_EQ(r->status, 200) << path;
        if (app["Type"] == 0) {
            ++images;
            // A PNG file has one byte before these letters; an MP4 file has a four-byte box size
            // before "ftyp".
            EXPECT_EQ(r->body.substr(1, 3), "PNG");
            EXPECT_EQ(r->get_header_value("Content-Type"), "image/png");
        } else {
            ++videos;
            EXPECT_EQ(r->body.substr(4, 4), "ftyp");
            EXPECT_GT(r->body.size(), 1000u);
        }
    }
    EXPECT_GT(images, 0);
    EXPECT_GT(videos, 0);
    EXPECT_EQ(Get("/creatives/none.png")->status, 404);
}

TEST_F(ServerTest, RemoteConfigurationValuesAreServedAsTexts) {
    const nlohmann::json values = nlohmann::json::parse(Get("/api/remote_config")->body);
    ASSERT_TRUE(values.is_object());
    for (const auto& [key, value] : values.items())
        EXPECT_TRUE(value.is_string()) << key;
    EXPECT_TRUE(values.contains("config_show_rate_game"));
}

TEST_F(ServerTest, MisbehavesAsAskedPerPathOrPerRequest) {
    EXPECT_EQ(Get("/api/remote_config?fault=500")->status, 500);
    // With exceptions turned off, the parser returns a discarded value for bad JSON instead of
    // throwing.
    EXPECT_TRUE(
        nlohmann::json::parse(Get("/api/remote_config?fault=garbage")->body, nullptr, false).is_discarded());
    EXPECT_EQ(Get("/api/remote_config?fault=huge")->body.size(), 100000u);
    const auto throttled = Get("/api/remote_config?fault=429");
    EXPECT_EQ(throttled->status, 429);
    EXPECT_EQ(throttled->get_header_value("Retry-After"), "42");
    EXPECT_EQ(Get("/api/remote_config?fault=slow")->status, 200);

    // Unlike the query parameter, this fault stays on the path until it is set to None, and other
    // paths still answer.
    server->SetFault("/api/remote_config", Fault::ServerError);
    EXPECT_EQ(Get("/api/remote_config")->status, 500);
    EXPECT_EQ(Get("/api/cross_promotion")->status, 200);
    server->SetFault("/api/remote_config", Fault::None);
    EXPECT_EQ(Get("/api/remote_config")->status, 200);
    // Five requests with a fault in the query, one under SetFault and one after it. Failed answers
    // count, the query is not part of the path, and the cross promotion request is not included.
    EXPECT_EQ(server->Requests("/api/remote_config"), 7);
}

TEST(ServerStart, BadSampleDataIsRefusedNamingTheFile) {
    ServerOptions options;
    options.dataDir = "/nonexistent";
    Server server(options);
    std::string error;
    EXPECT_EQ(server.Start(0, error), 0);
    EXPECT_NE(error.find("/nonexistent/server.json"), std::string::npos) << error;
}

}  // namespace
}  // namespace services
