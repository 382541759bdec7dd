#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "engine/net/Digest.h"
#include "game/services/DeviceUtils.h"
#include "game/services/NetworkController.h"
#include "game/services/PellixController.h"
#include "game/services/SDKID.h"
#include "tests/engine/net/LoopbackHttpServer.h"
#include "tests/support/LogCapture.h"
#include "tests/support/game/ServicesFixture.h"

namespace {

using testsupport::LoopbackHttpServer;
using Action = LoopbackHttpServer::Action;

struct Result {
    bool success = false;
    std::string reply;
};

class SubmitTest : public servicestest::ServicesTest {
protected:
    SubmitTest() {
        // 2024-03-05 01:02:03 UTC.
        wall().SetUtcSeconds(1709600523);
        SDKID::ProjectId = "0123456789abcdef0123456789ABCDEF";
        DeviceUtils::TestBaseUrl = server.base();
        auto& s = fakes().settings();
        s.Set("/native/deviceManu", "Maker");
        s.Set("/native/deviceBoard", "board-7");
        s.Set("/native/phoneBrand", "Brand");
        s.Set("/native/phoneModel", "Model X");
        s.Set("/native/country", "FR");
        s.Set("/native/language", "fr");
        s.Set("/native/provider", "Carrier");
        s.Set("/system/screenWidth", 1080);
        s.Set("/system/screenHeight", 2400);
        s.Set("/system/memoryMegabytes", 3800);
    }

    std::optional<Result> Upload(int type, const std::string& contact, const std::string& content) {
        auto result = std::make_shared<std::optional<Result>>();
        DeviceUtils::UploadDeviceInfo(
            type, contact, content, [result](bool ok, const std::string& r) {
                EXPECT_FALSE(result->has_value()) << "the callback runs once";
                *result = Result{ok, r};
            });
        EXPECT_FALSE(result->has_value()) << "the upload answers on a later frame";
        testsupport::StepUntil(*world, [&] { return result->has_value(); });
        return *result;
    }

    LoopbackHttpServer server;
    testsupport::LogCapture log;  // every attempt logs its address as an error
};

const char* kBody =
    R"({"device":{"deviceType":2,"deviceManu":"Maker","deviceBoard":"board-7","deviceBrand":"Brand",)"
    R"("deviceModel":"Model X","height":2400,"width":1080,"buildVersion":"1.0.0","network":1,"mem":4,)"
    R"("country":"FR","language":"fr","provider":"Carrier"},"deviceNum":null,)"
    R"("eventInfo":{"projectChannel":"Google","projectVersion":"1.0.0","type":"1-4","email":"a@b.c",)"
    R"("content":"Hi \"there\"\n\u4E2D"},"projectId":"0123456789abcdef0123456789ABCDEF"})";

TEST_F(SubmitTest, TheRequestIsExactlyWhatTheServerSigns) {
    server.Queue({Action::Reply, 200, R"({"code":200,"data":"","message":"ok"})"});
    auto r = Upload(4, "a@b.c", "Hi \"there\"\n\xE4\xB8\xAD");
    ASSERT_TRUE(r);
    EXPECT_TRUE(r->success);

    auto got = server.Requests();
    ASSERT_EQ(got.size(), 1u);
    const auto& req = got[0];
    EXPECT_EQ(req.method, "POST");
    EXPECT_EQ(req.target, "/api/tavrel/event/v1/submit?requestTime=1709571723");
    EXPECT_EQ(req.body, kBody);
    std::vector<std::string> order;
    for (const auto& [name, value] : req.headers)
        if (name == "Content-Type" || name == "apiSign" || name == "requestTime")
            order.push_back(name);
    EXPECT_EQ(order, (std::vector<std::string>{"Content-Type", "apiSign", "requestTime"}));
    EXPECT_EQ(req.Header("Content-Type"), "application/json;charset=utf-8");
    EXPECT_EQ(req.Header("requestTime"), "1709571723");
    // The server's own check: MD5 of project id, device id, time and the body it received.
    EXPECT_EQ(req.Header("apiSign"),
              eng::net::Md5Hex("0123456789abcdef0123456789ABCDEF::1709571723:" + req.body));
    // Nothing personal reaches the log.
    for (const auto& [level, line] : log.lines()) {
        EXPECT_EQ(line.find("a@b.c"), std::string::npos) << line;
        EXPECT_EQ(line.find("there"), std::string::npos) << line;
    }
}

TEST_F(SubmitTest, TheDeviceIdIsSentAndSigned) {
    fakes().settings().Set("/publisher/deviceId", "dev-42");
    PellixController::Init();
    auto r = Upload(1, "", "");
    ASSERT_TRUE(r);
    auto req = server.Requests().at(0);
    EXPECT_NE(req.body.find(R"("deviceNum":"dev-42")"), std::string::npos) << req.body;
    EXPECT_NE(req.body.find(R"("type":"1-1")"), std::string::npos);
    EXPECT_EQ(req.Header("apiSign"), eng::net::Md5Hex(SDKID::ProjectId + ":dev-42:" +
                                                      req.Header("requestTime") + ":" + req.body));
}

TEST_F(SubmitTest, AttemptsAndOutcomes) {
    struct Case {
        const char* name;
        std::vector<LoopbackHttpServer::Reply> replies;
        size_t attempts;
        bool success;
        std::string reply;
        int attemptErrors;  // "post request error,result:" lines
    };
    const std::string ok = R"({"code":200,"data":"","message":"ok"})";
    const Case cases[] = {
        {"dropped twice", {{Action::Drop, 0, ""}, {Action::Drop, 0, ""}}, 2, false, "", 2},
        {"silent past the time-out twice",
         {{Action::Hang, 0, ""}, {Action::Hang, 0, ""}},
         2,
         false,
         "",
         2},
        {"dropped, then answered",
         {{Action::Drop, 0, ""}, {Action::Reply, 200, ok}},
         2,
         true,
         ok,
         1},
        {"HTTP 500, then answered",
         {{Action::Reply, 500, "x"}, {Action::Reply, 200, ok}},
         2,
         true,
         ok,
         1},
        {"code 500 in the reply",
         {{Action::Reply, 200, R"({"code":500,"message":"bad"})"}},
         1,
         false,
         R"({"code":500,"message":"bad"})",
         0},
        {"escaped quotes in the reply",
         {{Action::Reply, 200, R"({"code":200,"data":"he said \"hi\"","message":"ok"})"}},
         1,
         true,
         R"({"code":200,"data":"he said "hi"","message":"ok"})",
         0},
        {"escaped characters only",
         {{Action::Reply, 200, R"({"code":200,"message":"\u4E2D"})"}},
         1,
         true,
         "{\"code\":200,\"message\":\"\xE4\xB8\xAD\"}",
         0},
        {"not JSON", {{Action::Reply, 200, "<html>"}}, 1, false, "<html>", 0},
    };
    NetworkController::timeout = 0.3f;
    size_t seen = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        log.Clear();
        for (const auto& reply : c.replies) server.Queue(reply);
        auto r = Upload(2, "x@y.z", "text");
        ASSERT_TRUE(r);
        EXPECT_EQ(server.Requests().size() - seen, c.attempts);
        seen = server.Requests().size();
        EXPECT_EQ(r->success, c.success);
        EXPECT_EQ(r->reply, c.reply);
        int attemptErrors = 0;
        for (const auto& [level, line] : log.lines())
            if (line.rfind("post request error,result:", 0) == 0) ++attemptErrors;
        EXPECT_EQ(attemptErrors, c.attemptErrors);
        EXPECT_EQ(log.Contains(eng::LogLevel::Error, "post error,url:"), !c.success);
        EXPECT_EQ(log.Contains(eng::LogLevel::Warning, "JsonMapper error: "),
                  std::string(c.name) == "not JSON");
    }
}

TEST_F(SubmitTest, NoReplyIsLoggedWithStatusZero) {
    server.Queue({Action::Drop, 0, ""});
    server.Queue({Action::Drop, 0, ""});
    Upload(3, "", "");
    EXPECT_TRUE(log.ContainsExact(eng::LogLevel::Error, "post request error,result:0"));
    EXPECT_TRUE(
        log.ContainsExact(eng::LogLevel::Error,
                          server.base() + "/api/tavrel/event/v1/submit?requestTime=1709571723"));
}

TEST_F(SubmitTest, FramesRunOnWhileTheReplyIsAwaited) {
    server.Queue({Action::Hang, 0, ""});
    server.Queue({Action::Reply, 200, R"({"code":200})"});
    NetworkController::timeout = 0.3f;
    int before = world->time().frameCount;
    auto r = Upload(1, "", "");
    ASSERT_TRUE(r);
    EXPECT_TRUE(r->success);
    EXPECT_GT(world->time().frameCount - before, 1);
}

TEST_F(SubmitTest, ADomainThatIsNotAHostNameSendsNothing) {
    DeviceUtils::TestBaseUrl.clear();
    for (const char* domain : {"", "evil.example/path", "user@host.example", "host:8080", "a..b"}) {
        SCOPED_TRACE(domain);
        SDKID::domainName = domain;
        EXPECT_EQ(DeviceUtils::SubmitBaseUrl(), "");
        auto r = Upload(1, "", "");
        ASSERT_TRUE(r);
        EXPECT_FALSE(r->success);
    }
    EXPECT_TRUE(server.Requests().empty());
    SDKID::domainName = "events.example";
    EXPECT_EQ(DeviceUtils::SubmitBaseUrl(), "https://api.events.example");
}

TEST_F(SubmitTest, CheckRequestDataReadsTheRecord) {
    RequestCallbackData d = NetworkController::CheckRequestData(
        R"({"message":"m","code":200,"data":{"k":1},"extra":true})");
    EXPECT_EQ(d.code, 200);
    EXPECT_EQ(d.message, "m");
    EXPECT_EQ(d.data, R"({"k":1})");
    EXPECT_EQ(NetworkController::CheckRequestData("").code, 0);
    EXPECT_EQ(NetworkController::CheckRequestData(R"({"code":"200"})").code, 0);
    EXPECT_TRUE(log.Contains(eng::LogLevel::Warning, "JsonMapper error: "));
}

}  // namespace
