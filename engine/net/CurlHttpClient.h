#pragma once
// The HTTP client over libcurl: one worker thread drives every request under way at
// once; TLS peers are verified, only http and https are spoken, redirects are not
// followed, and headers with line breaks are refused. libcurl is loaded by the first
// request; when it cannot be, every request fails with no reply (status 0).
#include <memory>

#include "engine/net/Http.h"

namespace eng::net {

class CurlHttpClient final : public IHttpClient {
public:
    CurlHttpClient();
    // Loads its own libcurl from `library` (a file name for the loader) instead of sharing
    // the process's; tests give one that is missing.
    explicit CurlHttpClient(const char* library);
    // Cancels what is under way (its results are dropped) and joins the worker.
    ~CurlHttpClient() override;
    CurlHttpClient(const CurlHttpClient&) = delete;
    CurlHttpClient& operator=(const CurlHttpClient&) = delete;

    void Send(HttpRequest request, HttpCallback done) override;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace eng::net
