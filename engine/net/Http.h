#pragma once
// HTTP requests off the main thread. A request runs on a worker thread; its result is
// handed back through the main-thread queue of the world that was current when it was
// sent, so the callback always runs on the main thread at the start of a frame. A world
// that is gone by then drops the result.
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace eng::net {

struct HttpRequest {
    std::string method = "POST";  // "POST" or "GET"
    std::string url;              // http or https only
    // Sent in this order, after nothing of ours but what the protocol needs.
    std::vector<std::pair<std::string, std::string>> headers;
    std::string body;
    double timeoutSeconds = 15;
};

// The longest a request may wait for its reply, whatever it asks for.
inline constexpr long kMaxTimeoutMillis = 10L * 60 * 1000;

// A request's time-out in milliseconds: at least 1, at most kMaxTimeoutMillis (a value too
// large for the multiplication, or not a number, takes the bound instead of overflowing
// into "no time-out").
long TimeoutMillis(double seconds);

struct HttpResponse {
    long status = 0;    // 0 when no reply came (no connection, time-out, refused address)
    std::string body;   // the reply's bytes
    std::string error;  // why no reply came; empty otherwise
};

using HttpCallback = std::function<void(HttpResponse)>;

class IHttpClient {
public:
    virtual ~IHttpClient() = default;
    // Returns at once. Without a current world the callback runs at once with an error.
    virtual void Send(HttpRequest request, HttpCallback done) = 0;
};

// The client in use: a libcurl client made on first use. A StaticReset drops it
// (cancelling what is under way, whose results are then dropped).
IHttpClient& Http();
void SetHttp(std::shared_ptr<IHttpClient> client);

}  // namespace eng::net
