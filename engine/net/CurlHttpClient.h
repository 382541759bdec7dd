#pragma once
// The HTTP client over libcurl: one worker thread drives every request under way at
// once; TLS peers are verified, only http and https are spoken, redirects are not
// followed, and headers with line breaks are refused.
#include <memory>

#include "engine/net/Http.h"

namespace eng::net {

class CurlHttpClient final : public IHttpClient {
public:
    CurlHttpClient();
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
