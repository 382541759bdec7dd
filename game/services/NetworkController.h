#pragma once
// The game's own HTTP requests: a POST tried up to two times, its reply read as the event
// server's record. Requests run off the main thread; every callback runs on the main
// thread, once, and the world keeps running frames meanwhile.
#include <functional>
#include <string>
#include <utility>
#include <vector>

using NetworkCompleteCallback = std::function<void(bool success, const std::string& reply)>;
using HeaderList = std::vector<std::pair<std::string, std::string>>;

// The event server's reply.
struct RequestCallbackData {
    std::string data;
    int code = 0;
    std::string message;
};

class NetworkController {
public:
    // Settings: tests shorten the time-out.
    static inline float timeout = 15;  // seconds per attempt
    static inline int attempts = 2;

    // Sends the body with "Content-Type: application/json;charset=utf-8" and then the
    // headers in their order. Success: an attempt got status 200 and the reply's "code"
    // is 200. The reply text is empty when no attempt got status 200.
    static void PostRequest(const std::string& url, const std::string& body,
                            const HeaderList& headers, NetworkCompleteCallback callback);
    // Empty text gives the empty record; a text that is not the record's JSON logs a
    // warning and gives the empty record.
    static RequestCallbackData CheckRequestData(const std::string& reply);
    static bool TryReadRequestData(const std::string& reply, RequestCallbackData& out,
                                   std::string* error = nullptr);

    // GETs (the text, or empty after the last failed attempt). Get writes its failure
    // line once per process.
    static void Get(const std::string& url, std::function<void(const std::string&)> done);
    static void GetEmail(const std::string& url, std::function<void(const std::string&)> done);

    static void Reset();

private:
    static void GetRequest(const std::string& url, bool logUrl, bool onceFailure,
                           std::function<void(const std::string&)> done);
    static inline bool configFailureLogged_ = false;
};
