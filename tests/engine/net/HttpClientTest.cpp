/*
 * Real requests go over loopback sockets to a LoopbackHttpServer, and the cases check both the
 * answer and what the server recorded. Answers are delivered by a frame of the world, so the
 * fixture's Send steps the world until the callback has run. The client behind Http() is shared,
 * so a case that swaps it with SetHttp has to undo that. The time-out and MD5 cases use no
 * network.
 */
#include <gtest/gtest.h>

#include <limits>

#include <memory>
#include <optional>
#include <string>

#include "engine/net/CurlHttpClient.h"
#include "engine/net/Digest.h"
#include "engine/net/Http.h"
#include "tests/engine/net/LoopbackHttpServer.h"
#include "tests/support/LogCapture.h"
#include "tests/support/WorldFixture.h"

namespace {

using eng::net::HttpRequest;
using eng::net::HttpResponse;
using eng::net::kMaxTimeoutMillis;
using eng::net::TimeoutMillis;
using testsupport::LoopbackHttpServer;

class HttpClientTest : public testsupport::WorldTest {
protected:
    // Declared after the world's fixture member, so it is gone before the world.
    LoopbackHttpServer server;

    std::optional<HttpResponse> Send(HttpRequest request) {
        // The result is shared with the callback, which may still run after StepUntil has given up
        // and this function has returned. In that case the caller gets an empty optional, which is
        // why each case asserts on it first.
        auto result = std::make_shared<std::optional<HttpResponse>>();
        eng::net::Http().Send(std::move(request), [result](HttpResponse r) { *result = r; });
        EXPECT_FALSE(result->has_value()) << "the answer must wait for a frame";
        testsupport::StepUntil(*world, [&] { return result->has_value(); });
        return *result;
    }
};

TEST_F(HttpClientTest, PostSendsHeadersInOrderAndTheBodyBytesAsTheyStand) {
    server.Queue({LoopbackHttpServer::Action::Reply, 201, "r\xC3\xA9ply"});
    HttpRequest req;
    req.url = server.base() + "/a/b?x=1&y=2";
    req.headers = {
        {"Content-Type", "application/json;charset=utf-8"}, {"zeta", "1"}, {"alpha", "2"}};
    // The explicit length is needed because the body contains a zero byte: 11 bytes of JSON, the
    // zero and 4 bytes of "tail" make 16. Without it the string would end at the zero.
    req.body = std::string("{\"k\":\"\xE4\xB8\xAD\"}\0tail", 16);
    auto r = Send(req);
    ASSERT_TRUE(r);
    EXPECT_EQ(r->status, 201);
    EXPECT_EQ(r->body, "r\xC3\xA9ply");
    EXPECT_TRUE(r->error.empty());

    auto got = server.Requests();
    ASSERT_EQ(got.size(), 1u);
    // The request never set a method, so POST is the default.
    EXPECT_EQ(got[0].method, "POST");
    EXPECT_EQ(got[0].target, "/a/b?x=1&y=2");
    EXPECT_EQ(got[0].body, req.body);
    // Our headers keep their order among whatever the protocol adds.
    std::vector<std::string> ours;
    for (const auto& [n, v] : got[0].headers)
        if (n == "Content-Type" || n == "zeta" || n == "alpha") ours.push_back(n + "=" + v);
    EXPECT_EQ(ours, (std::vector<std::string>{"Content-Type=application/json;charset=utf-8",
                                              "zeta=1", "alpha=2"}));
    // libcurl may add "Expect: 100-continue" to a POST and hold the body back for a while, and the
    // loopback server sends no interim answer.
    for (const auto& [n, v] : got[0].headers) EXPECT_NE(n, "Expect");
}

TEST_F(HttpClientTest, NoReplyGivesStatusZeroWithAReason) {
    struct Case {
        const char* name;
        LoopbackHttpServer::Action action;
    };
    for (Case c : {Case{"dropped", LoopbackHttpServer::Action::Drop},
                   Case{"silent past the time-out", LoopbackHttpServer::Action::Hang}}) {
        SCOPED_TRACE(c.name);
        // Status and body are ignored for these two actions.
        server.Queue({c.action, 200, ""});
        HttpRequest req;
        req.url = server.base() + "/x";
        // Far below the 5 s limit of StepUntil, so the silent case ends with an answer from the
        // client and not with an empty optional.
        req.timeoutSeconds = 0.3;
        auto r = Send(req);
        ASSERT_TRUE(r);
        EXPECT_EQ(r->status, 0);
        EXPECT_FALSE(r->error.empty());
    }
}

TEST_F(HttpClientTest, RefusedRequestsNeverReachTheNetwork) {
    struct Case {
        const char* name;
        std::string url;
        std::vector<std::pair<std::string, std::string>> headers;
    };
    const Case cases[] = {
        {"header value with a line break", server.base() + "/x", {{"a", "1\r\nInjected: yes"}}},
        {"header name with a colon", server.base() + "/x", {{"a:b", "1"}}},
        {"a scheme other than http", "file:///etc/passwd", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HttpRequest req;
        req.url = c.url;
        req.headers = c.headers;
        // A refused request is still answered through the callback on a later frame, just like a
        // failed one.
        auto r = Send(req);
        ASSERT_TRUE(r);
        EXPECT_EQ(r->status, 0);
    }
    // No reply was queued, so a request that slipped through would also have shown up as status
    // 200 instead of 0.
    EXPECT_TRUE(server.Requests().empty());
}

TEST_F(HttpClientTest, GetSendsNoBody) {
    server.Queue({LoopbackHttpServer::Action::Reply, 200, "text"});
    HttpRequest req;
    req.method = "GET";
    req.url = server.base() + "/config";
    auto r = Send(req);
    ASSERT_TRUE(r);
    EXPECT_EQ(r->status, 200);
    EXPECT_EQ(r->body, "text");
    ASSERT_EQ(server.Requests().size(), 1u);
    EXPECT_EQ(server.Requests()[0].method, "GET");
}

// Without libcurl every request fails as with the network down: no reply, on a later
// frame, and the missing library is logged once, not once per request.
TEST_F(HttpClientTest, WithoutTheLibraryRequestsFailWithNoReply) {
    testsupport::LogCapture log;
    // Replaces the client that Http() hands out, and so the one the fixture's Send uses.
    eng::net::SetHttp(std::make_shared<eng::net::CurlHttpClient>("libcurl-missing.so.4"));
    for (int i = 0; i < 2; ++i) {
        // This reply must stay unused; status 200 would mean that the request went out after all.
        server.Queue({LoopbackHttpServer::Action::Reply, 200, "text"});
        HttpRequest req;
        req.url = server.base() + "/x";
        auto r = Send(req);
        ASSERT_TRUE(r);
        EXPECT_EQ(r->status, 0);
        EXPECT_NE(r->error.find("libcurl-missing.so.4"), std::string::npos) << r->error;
    }
    EXPECT_TRUE(server.Requests().empty());
    // Both answers name the library in their error text, but only one line is logged for the two
    // requests.
    EXPECT_EQ(log.Count(eng::LogLevel::Error), 1);
    EXPECT_TRUE(log.Contains(eng::LogLevel::Error, "libcurl-missing.so.4"));
    // Takes the client without a library out again, so that later cases do not send through it.
    eng::net::SetHttp(nullptr);
}

// A result that arrives after its world is gone is dropped, never delivered elsewhere.
TEST(HttpClientLifetime, ResultForAWorldThatIsGoneIsDropped) {
    LoopbackHttpServer server;
    server.Queue({LoopbackHttpServer::Action::Hang, 200, ""});
    auto client = std::make_shared<eng::net::CurlHttpClient>();
    // Declared outside the block because the callback refers to it and the client outlives the
    // first world.
    bool called = false;
    {
        eng::World world;
        world.MakeCurrent();
        HttpRequest req;
        req.url = server.base() + "/x";
        req.timeoutSeconds = 0.2;
        // The block ends with the request still open, so its world is destroyed before there is a
        // result.
        client->Send(req, [&](HttpResponse) { called = true; });
    }
    // A second world is current by the time the request fails, so delivery to whichever world is
    // current would be caught.
    eng::World next;
    next.MakeCurrent();
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(3);
    // The request fails by time-out on the worker; nothing may reach the new world.
    while (server.Requests().empty() && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    // The server has the request by now, and 400 ms is twice its time-out of 0.2 s, which leaves
    // the worker time to fail it.
    std::this_thread::sleep_for(std::chrono::milliseconds(400));
    // The step would run anything posted to this world, and the pending count shows that nothing
    // is left over.
    next.Step();
    EXPECT_FALSE(called);
    EXPECT_EQ(next.mainThread().Pending(), 0u);
    client.reset();  // joins the worker
}

TEST(HttpTimeout, EveryValueGivesABoundedTimeOut) {
    // Zero and negative values become 1 ms, since libcurl takes a time-out of 0 as no limit. Large
    // values are capped before conversion: 1e16 s is 1e19 ms, more than a 64-bit long can hold.
    // NaN gets the maximum too.
    const std::pair<double, long> cases[] = {
        {15, 15000},
        {0.3, 300},
        {0, 1},
        {-5, 1},
        {1e300, kMaxTimeoutMillis},
        {1e16, kMaxTimeoutMillis},
        {std::numeric_limits<double>::infinity(), kMaxTimeoutMillis},
        {std::numeric_limits<double>::quiet_NaN(), kMaxTimeoutMillis},
    };
    for (auto [seconds, millis] : cases) EXPECT_EQ(TimeoutMillis(seconds), millis) << seconds;
}

TEST(Md5, MatchesTheReferenceVectors) {
    // The last input has 80 bytes, so it runs past the 64-byte block of MD5, which the shorter
    // ones do not.
    struct Case {
        const char* in;
        const char* hex;
    };
    // RFC 1321, appendix A.5.
    const Case cases[] = {
        {"", "d41d8cd98f00b204e9800998ecf8427e"},
        {"a", "0cc175b9c0f1b6a831c399e269772661"},
        {"abc", "900150983cd24fb0d6963f7d28e17f72"},
        {"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
        {"abcdefghijklmnopqrstuvwxyz", "c3fcd3d76192e4007dfb496cca67e13b"},
        {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
         "57edf4a22be3c955ac49da2e2107b67a"},
    };
    for (const Case& c : cases) EXPECT_EQ(eng::net::Md5Hex(c.in), c.hex) << c.in;
}

}  // namespace
