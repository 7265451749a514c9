/*
 * Drives the HTTP client against a real server on the loopback interface and checks what a caller
 * gets back for good answers, error statuses, redirects, failures and many requests at once.
 * Routes gives the server a path for each kind of answer, and the fixture sets a small body cap, a
 * short time-out and a low redirect limit so that these paths cross them quickly. Send only starts
 * a request and the callback comes in a later frame, so a test must keep running frames until it
 * arrives. The shutdown test does without the fixture because it has to end the world itself.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "sdk/http/HttpClient.h"
#include "support/LoopbackServer.h"
#include "support/WorldFixture.h"

namespace sdk {
namespace {

using engine::testing::LoopbackServer;
using namespace std::chrono_literals;

// A server with one answer of each kind the client must cope with.
void Routes(httplib::Server& s) {
    s.Get("/hello", [](const httplib::Request&, httplib::Response& r) {
        r.set_header("X-Mixed-Case", "yes");
        r.set_content("hello", "text/plain");
    });
    s.Post("/echo", [](const httplib::Request& q, httplib::Response& r) {
        r.set_content(q.method + " " + q.get_header_value("X-Test") + " " + q.body, "text/plain");
    });
    s.Get("/missing", [](const httplib::Request&, httplib::Response& r) { r.status = 404; });
    // One hop to /hello, which stays under the limit of 3 redirects, while /loop leads back to
    // itself and so passes any limit.
    s.Get("/redirect", [](const httplib::Request&, httplib::Response& r) { r.set_redirect("/hello"); });
    s.Get("/loop", [](const httplib::Request&, httplib::Response& r) { r.set_redirect("/loop"); });
    // A redirect that leaves HTTP; the client must not follow it, and the test sees that as status
    // 0.
    s.Get("/to-file",
          [](const httplib::Request&, httplib::Response& r) { r.set_redirect("file:///etc/passwd"); });
    // 4096 bytes are twice the fixture's cap of 2048, and set_content lets the server announce
    // that length up front.
    s.Get("/big", [](const httplib::Request&, httplib::Response& r) {
        r.set_content(std::string(4096, 'x'), "text/plain");
    });
    // Chunked: no length announced, so only counting the bytes as they come catches it.
    s.Get("/big-chunked", [](const httplib::Request&, httplib::Response& r) {
        r.set_chunked_content_provider("text/plain", [](size_t, httplib::DataSink& sink) {
            const std::string chunk(1024, 'y');
            // Four chunks of 1024 bytes: the second one just reaches the cap of 2048, and the
            // third, at 3072, goes past it.
            for (int i = 0; i < 4; ++i)
                sink.write(chunk.data(), chunk.size());
            sink.done();
            return true;
        });
    });
    s.Get("/slow", [](const httplib::Request&, httplib::Response& r) {
        // Must stay well above the fixture's total time-out of 0.5 s, or the tests that expect a
        // time-out would get an answer instead.
        std::this_thread::sleep_for(1500ms);
        r.set_content("late", "text/plain");
    });
}

class HttpClientTest : public engine::testing::WorldTest {
protected:
    HttpClientTest() {
        // These limits are tuned to the routes: 2048 bytes lie between the short texts and the
        // 4096 of the big bodies, and 0.5 s lies below the 1.5 s of the slow one.
        HttpSettings settings;
        settings.maxBodyBytes = 2048;
        settings.totalTimeoutSeconds = 0.5;
        settings.maxRedirects = 3;
        http.SetSettings(settings);
    }

    // Sends and runs frames until the answer comes; counts the frames that ran meanwhile.
    HttpResponse Fetch(HttpRequest request) {
        std::optional<HttpResponse> answer;
        // The callback writes to a local by reference, so Fetch has to wait here until it has run;
        // the optional tells "not yet" apart from an answer with status 0.
        http.Send(std::move(request), [&](const HttpResponse& r) { answer = r; });
        EXPECT_FALSE(answer) << "answered inside Send";
        const auto deadline = std::chrono::steady_clock::now() + 10s;
        // Frames deliver the answer, and the 1 ms sleep gives the server and the transfer real
        // time to progress. The deadline turns a lost callback into a failed test instead of a
        // hang.
        while (!answer && std::chrono::steady_clock::now() < deadline) {
            Frames(1);
            ++framesWaited;
            std::this_thread::sleep_for(1ms);
        }
        EXPECT_TRUE(answer) << "no answer in 10 s";
        // After a missed deadline the caller still gets a default response, so its own checks can
        // run.
        return answer.value_or(HttpResponse{});
    }
    HttpResponse Get(const std::string& url) { return Fetch(HttpRequest{"GET", url, {}, {}}); }

    LoopbackServer server{Routes};
    HttpClient& http = world.Get<HttpClient>();
    int framesWaited = 0;
};

TEST_F(HttpClientTest, AnswersOnTheMainThreadAtAFrameWithStatusBodyAndLowerCaseHeaders) {
    const std::thread::id main = std::this_thread::get_id();
    std::vector<std::string> seen;
    // The signal carries the request along with the response, so one listener can tell which
    // request was answered; here it must fire once, on the thread that runs the frames.
    http.answered.Add([&](const HttpRequest& q, const HttpResponse& r) {
        EXPECT_EQ(std::this_thread::get_id(), main);
        seen.push_back(q.method + " " + q.url + " " + std::to_string(r.status));
    });
    const HttpResponse r = Get(server.Url("/hello"));
    EXPECT_EQ(r.status, 200);
    EXPECT_EQ(r.body, "hello");
    // The server sent the name as X-Mixed-Case; the client stores header names in lower case, so
    // callers look them up that way.
    EXPECT_EQ(r.headers.at("x-mixed-case"), "yes");
    EXPECT_TRUE(r.error.empty());
    EXPECT_EQ(seen, (std::vector<std::string>{"GET " + server.Url("/hello") + " 200"}));
    EXPECT_EQ(http.InFlight(), 0u);
}

TEST_F(HttpClientTest, SendsMethodHeadersAndBody) {
    const HttpResponse r = Fetch(HttpRequest{"POST", server.Url("/echo"), {{"X-Test", "42"}}, "payload"});
    EXPECT_EQ(r.status, 200);
    EXPECT_EQ(r.body, "POST 42 payload");
}

TEST_F(HttpClientTest, AnErrorStatusIsAnAnswerNotAFailure) {
    const HttpResponse r = Get(server.Url("/missing"));
    EXPECT_EQ(r.status, 404);
    EXPECT_TRUE(r.error.empty());
}

TEST_F(HttpClientTest, FollowsRedirectsWithinTheLimitAndOnlyToHttp) {
    EXPECT_EQ(Get(server.Url("/redirect")).body, "hello");
    const HttpResponse loop = Get(server.Url("/loop"));
    // Running out of redirects is a failure with status 0 and a reason, not the last 302 handed to
    // the caller.
    EXPECT_EQ(loop.status, 0);
    EXPECT_FALSE(loop.error.empty());
    EXPECT_EQ(Get(server.Url("/to-file")).status, 0);
}

// Every way a request fails answers status 0 with a reason, and no body.
TEST_F(HttpClientTest, FailuresAnswerStatusZeroWithAReason) {
    const struct {
        const char* what;
        std::string url;
        const char* reason;  // a part of the error text, or "" for any
    } cases[] = {
        {"refused", "http://127.0.0.1:" + std::to_string(engine::testing::ClosedLoopbackPort()) + "/", ""},
        {"body past the cap", server.Url("/big"), "larger than 2048 bytes"},
        {"chunked body past the cap", server.Url("/big-chunked"), "larger than 2048 bytes"},
        {"slower than the time-out", server.Url("/slow"), ""},
        {"another scheme", "file:///etc/passwd", ""},
        {"not an address", "::nonsense::", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const HttpResponse r = Get(c.url);
        EXPECT_EQ(r.status, 0);
        EXPECT_TRUE(r.body.empty());
        // Searching for an empty string succeeds at position 0, so cases with no fixed wording
        // pass here, and the next check makes sure they still gave some reason.
        EXPECT_NE(r.error.find(c.reason), std::string::npos) << r.error;
        EXPECT_FALSE(r.error.empty());
    }
}

TEST_F(HttpClientTest, FramesRunWhileARequestIsPending) {
    const HttpResponse r = Get(server.Url("/slow"));
    EXPECT_EQ(r.status, 0);
    // Half a second of time-out at about a millisecond a frame: many frames, none held up.
    EXPECT_GT(framesWaited, 20);
}

TEST_F(HttpClientTest, ManyRequestsAtOnceEachAnswerOnce) {
    // The test server's short listen queue can make a connection wait for a SYN retry (a second).
    HttpSettings patient = http.settings();
    patient.totalTimeoutSeconds = 10;
    http.SetSettings(patient);
    int answers = 0;
    for (int i = 0; i < 10; ++i)
        http.Send(HttpRequest{"GET", server.Url("/hello"), {}, {}}, [&](const HttpResponse& r) {
            EXPECT_EQ(r.status, 200) << r.error;
            ++answers;
        });
    // No frame has run since the first Send, so even a request that has already finished on the
    // network still counts as in flight.
    EXPECT_EQ(http.InFlight(), 10u);
    const auto deadline = std::chrono::steady_clock::now() + 10s;
    while (http.InFlight() > 0 && std::chrono::steady_clock::now() < deadline) {
        Frames(1);
        std::this_thread::sleep_for(1ms);
    }
    // The loop stops on InFlight rather than on this count, so a request dropped without its
    // callback would show up here as fewer than 10.
    EXPECT_EQ(answers, 10);
}

// A world that ends with a request in flight stops its worker and never calls back.
TEST(HttpClientShutdown, DropsAnswersOfAWorldThatEnds) {
    LoopbackServer server{Routes};
    // Declared outside the world's scope, so the callback's reference would still be valid if it
    // were called while the world is being destroyed.
    bool called = false;
    {
        engine::World world;
        world.Get<HttpClient>().Send(HttpRequest{"GET", server.Url("/slow"), {}, {}},
                                     [&](const HttpResponse&) { called = true; });
        // One frame lets the request get going; the slow route needs 1.5 s, so it is still pending
        // when the scope ends the world.
        world.Tick(1.0 / 60);
    }
    EXPECT_FALSE(called);
}

}  // namespace
}  // namespace sdk
