#include "game/services/NetworkController.h"

#include <memory>

#include <nlohmann/json.hpp>

#include "engine/core/JsonText.h"
#include "engine/core/StaticReset.h"
#include "engine/log/Log.h"
#include "engine/net/Http.h"
#include "engine/unicode/Unicode.h"
#include "game/services/ServiceJson.h"

namespace {
const bool kRegistered = (eng::StaticReset::Register(&NetworkController::Reset), true);

struct PostState {
    std::string url;
    std::string body;
    HeaderList headers;
    NetworkCompleteCallback callback;
    int attemptsLeft = 0;
};

void FinishPost(const std::shared_ptr<PostState>& s, bool got200, std::string reply) {
    bool success = false;
    if (got200) {
        // The reply is read as sent; only a text that is not JSON as it stands is read
        // again after unescaping, so escaped quotes inside its strings stay valid.
        RequestCallbackData data;
        if (!NetworkController::TryReadRequestData(reply, data))
            data = NetworkController::CheckRequestData(eng::unicode::Unescape(reply));
        success = data.code == 200;
        if (!reply.empty()) reply = eng::unicode::Unescape(reply);
    }
    if (!success) eng::Log::Error("post error,url:" + s->url + ",res:" + reply);
    if (s->callback) s->callback(success, reply);
}

void Attempt(const std::shared_ptr<PostState>& s) {
    --s->attemptsLeft;
    eng::Log::Error(s->url);
    eng::net::HttpRequest request;
    request.method = "POST";
    request.url = s->url;
    request.body = s->body;
    request.timeoutSeconds = NetworkController::timeout;
    request.headers.emplace_back("Content-Type", "application/json;charset=utf-8");
    for (const auto& h : s->headers) request.headers.push_back(h);
    eng::net::Http().Send(std::move(request), [s](eng::net::HttpResponse r) {
        if (r.status == 200) {
            FinishPost(s, true, std::move(r.body));
            return;
        }
        eng::Log::Error("post request error,result:" + std::to_string(r.status));
        if (s->attemptsLeft > 0)
            Attempt(s);
        else
            FinishPost(s, false, {});
    });
}

}  // namespace

void NetworkController::Reset() {
    (void)kRegistered;
    timeout = 15;
    attempts = 2;
    configFailureLogged_ = false;
}

void NetworkController::PostRequest(const std::string& url, const std::string& body,
                                    const HeaderList& headers, NetworkCompleteCallback callback) {
    auto s = std::make_shared<PostState>();
    s->url = url;
    s->body = body;
    s->headers = headers;
    s->callback = std::move(callback);
    s->attemptsLeft = attempts < 1 ? 1 : attempts;
    Attempt(s);
}

bool NetworkController::TryReadRequestData(const std::string& reply, RequestCallbackData& out,
                                           std::string* error) {
    out = RequestCallbackData{};
    if (reply.empty()) return true;
    nlohmann::json j = eng::ParseJsonOrDiscarded(reply);
    if (j.is_discarded()) {
        if (error) *error = "the reply is not JSON";
        return false;
    }
    if (!j.is_object()) {
        if (error) *error = "the reply is not a JSON object";
        return false;
    }
    if (auto it = j.find("code"); it != j.end() && !it->is_null()) {
        if (!it->is_number_integer()) {
            if (error) *error = "\"code\" is not an integer";
            return false;
        }
        out.code = it->get<int>();
    }
    auto text = [&](const char* key, std::string& field) {
        auto it = j.find(key);
        if (it == j.end() || it->is_null()) return;
        field = it->is_string() ? it->get<std::string>() : ServiceJson::Write(*it);
    };
    text("data", out.data);
    text("message", out.message);
    return true;
}

RequestCallbackData NetworkController::CheckRequestData(const std::string& reply) {
    RequestCallbackData data;
    std::string error;
    if (!TryReadRequestData(reply, data, &error)) {
        eng::Log::Warning("JsonMapper error: " + error);
        return RequestCallbackData{};
    }
    return data;
}

void NetworkController::GetRequest(const std::string& url, bool logUrl, bool onceFailure,
                                   std::function<void(const std::string&)> done) {
    auto left = std::make_shared<int>(attempts < 1 ? 1 : attempts);
    auto attempt = std::make_shared<std::function<void()>>();
    // The closure holds itself only while a request is under way.
    *attempt = [url, logUrl, onceFailure, done, left, weak = std::weak_ptr(attempt)] {
        --*left;
        if (logUrl) eng::Log::Info("Get url:" + url);
        eng::net::HttpRequest request;
        request.method = "GET";
        request.url = url;
        request.timeoutSeconds = timeout;
        request.headers.emplace_back("Content-Type", "application/json;charset=utf-8");
        eng::net::Http().Send(
            std::move(request), [=, self = weak.lock()](eng::net::HttpResponse r) {
                if (r.status == 200) {
                    if (done) done(r.body.empty() ? r.body : eng::unicode::Unescape(r.body));
                    return;
                }
                if (!onceFailure || !configFailureLogged_) {
                    eng::Log::Error(r.status != 0
                                        ? "请求配置失败，responseCode:" + std::to_string(r.status)
                                        : std::string("请求配置失败，请检查网络！"));
                    if (onceFailure) configFailureLogged_ = true;
                }
                if (*left > 0 && self)
                    (*self)();
                else if (done)
                    done(std::string());
            });
    };
    (*attempt)();
}

void NetworkController::Get(const std::string& url, std::function<void(const std::string&)> done) {
    GetRequest(url, true, true, std::move(done));
}

void NetworkController::GetEmail(const std::string& url,
                                 std::function<void(const std::string&)> done) {
    GetRequest(url, false, false, std::move(done));
}
