#include "engine/net/CurlHttpClient.h"

#include <curl/curl.h>

#include <algorithm>
#include <cmath>
#include <mutex>
#include <thread>
#include <vector>

#include "engine/core/RunOnce.h"
#include "engine/core/StaticReset.h"
#include "engine/core/World.h"
#include "engine/log/Log.h"

namespace eng::net {
namespace {

// Replies larger than this are cut off as a failure.
constexpr size_t kMaxReplyBytes = 16 * 1024 * 1024;

void GlobalInit() {
    eng::RunOnce([] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

bool HasLineBreak(const std::string& s) {
    return s.find('\r') != std::string::npos || s.find('\n') != std::string::npos ||
           s.find('\0') != std::string::npos;
}

}  // namespace

struct CurlHttpClient::Impl {
    struct Job {
        HttpRequest request;
        HttpCallback done;
        std::shared_ptr<MainThreadQueue::Poster> poster;
        CURL* easy = nullptr;
        curl_slist* headers = nullptr;
        std::string reply;
        bool tooLarge = false;
        char error[CURL_ERROR_SIZE] = {};
        ~Job() {
            if (easy) curl_easy_cleanup(easy);
            if (headers) curl_slist_free_all(headers);
        }
    };

    std::mutex mutex;
    std::vector<std::unique_ptr<Job>> incoming;
    bool stop = false;
    std::thread worker;
    CURLM* multi = nullptr;
    // Hands the result to the main thread; dropped when that world is gone.
    static void Deliver(Job& job, HttpResponse response) {
        HttpCallback done = std::move(job.done);
        if (!done) return;
        job.poster->Post(
            [done = std::move(done), r = std::move(response)]() mutable { done(std::move(r)); });
    }

    static size_t OnData(char* data, size_t size, size_t count, void* user) {
        auto* job = static_cast<Job*>(user);
        size_t n = size * count;
        if (job->reply.size() + n > kMaxReplyBytes) {
            job->tooLarge = true;
            return 0;  // aborts the transfer
        }
        job->reply.append(data, n);
        return n;
    }

    // Returns an error text when the request cannot be made.
    static std::string Prepare(Job& job) {
        const HttpRequest& r = job.request;
        if (r.method != "POST" && r.method != "GET") return "unsupported method " + r.method;
        if (HasLineBreak(r.url)) return "bad address";
        for (const auto& [name, value] : r.headers)
            if (name.empty() || HasLineBreak(name) || HasLineBreak(value) ||
                name.find(':') != std::string::npos)
                return "bad header";
        job.easy = curl_easy_init();
        if (!job.easy) return "cannot make a request";
        CURL* e = job.easy;
        long timeoutMs = TimeoutMillis(r.timeoutSeconds);
        curl_easy_setopt(e, CURLOPT_URL, r.url.c_str());
        curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
        curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 0L);
        curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, timeoutMs);
        curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, timeoutMs);
        curl_easy_setopt(e, CURLOPT_SSL_VERIFYPEER, 1L);
        curl_easy_setopt(e, CURLOPT_SSL_VERIFYHOST, 2L);
        curl_easy_setopt(e, CURLOPT_ERRORBUFFER, job.error);
        curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, &Impl::OnData);
        curl_easy_setopt(e, CURLOPT_WRITEDATA, &job);
        curl_easy_setopt(e, CURLOPT_PRIVATE, &job);
        if (r.method == "POST") {
            curl_easy_setopt(e, CURLOPT_POST, 1L);
            curl_easy_setopt(e, CURLOPT_POSTFIELDSIZE_LARGE,
                             static_cast<curl_off_t>(r.body.size()));
            curl_easy_setopt(e, CURLOPT_COPYPOSTFIELDS, r.body.data());
        } else {
            curl_easy_setopt(e, CURLOPT_HTTPGET, 1L);
        }
        for (const auto& [name, value] : r.headers) {
            // "Name;" sends a header with an empty value; "Name:" would remove it.
            std::string line = value.empty() ? name + ";" : name + ": " + value;
            job.headers = curl_slist_append(job.headers, line.c_str());
        }
        job.headers = curl_slist_append(job.headers, "Expect:");
        curl_easy_setopt(e, CURLOPT_HTTPHEADER, job.headers);
        return {};
    }

    void Run() {
        std::vector<std::unique_ptr<Job>> active;
        while (true) {
            {
                std::lock_guard lock(mutex);
                if (stop) break;
                for (auto& job : incoming) {
                    std::string error = Prepare(*job);
                    if (!error.empty()) {
                        Deliver(*job, HttpResponse{0, {}, error});
                        continue;
                    }
                    curl_multi_add_handle(multi, job->easy);
                    active.push_back(std::move(job));
                }
                incoming.clear();
            }
            int running = 0;
            curl_multi_perform(multi, &running);
            int left = 0;
            while (CURLMsg* msg = curl_multi_info_read(multi, &left)) {
                if (msg->msg != CURLMSG_DONE) continue;
                Job* job = nullptr;
                curl_easy_getinfo(msg->easy_handle, CURLINFO_PRIVATE, &job);
                HttpResponse response;
                if (msg->data.result == CURLE_OK) {
                    curl_easy_getinfo(msg->easy_handle, CURLINFO_RESPONSE_CODE, &response.status);
                    response.body = std::move(job->reply);
                } else {
                    response.error = job->tooLarge   ? "reply too large"
                                     : job->error[0] ? job->error
                                                     : curl_easy_strerror(msg->data.result);
                }
                curl_multi_remove_handle(multi, msg->easy_handle);
                Deliver(*job, std::move(response));
                active.erase(std::remove_if(active.begin(), active.end(),
                                            [job](const auto& j) { return j.get() == job; }),
                             active.end());
            }
            curl_multi_poll(multi, nullptr, 0, 1000, nullptr);
        }
        for (auto& job : active) curl_multi_remove_handle(multi, job->easy);
    }
};

CurlHttpClient::CurlHttpClient() : impl_(std::make_unique<Impl>()) {
    GlobalInit();
    impl_->multi = curl_multi_init();
}

CurlHttpClient::~CurlHttpClient() {
    {
        std::lock_guard lock(impl_->mutex);
        impl_->stop = true;
    }
    if (impl_->multi) curl_multi_wakeup(impl_->multi);
    if (impl_->worker.joinable()) impl_->worker.join();
    impl_->incoming.clear();
    if (impl_->multi) curl_multi_cleanup(impl_->multi);
}

void CurlHttpClient::Send(HttpRequest request, HttpCallback done) {
    World* world = World::Current();
    if (!world || !impl_->multi) {
        if (done) done(HttpResponse{0, {}, world ? "no HTTP client" : "no world"});
        return;
    }
    auto job = std::make_unique<Impl::Job>();
    job->request = std::move(request);
    job->done = std::move(done);
    job->poster = world->mainThread().poster();
    {
        std::lock_guard lock(impl_->mutex);
        impl_->incoming.push_back(std::move(job));
        if (!impl_->worker.joinable()) impl_->worker = std::thread([this] { impl_->Run(); });
    }
    curl_multi_wakeup(impl_->multi);
}

// ---- registry --------------------------------------------------------------

namespace {
std::shared_ptr<IHttpClient>& Slot() {
    static std::shared_ptr<IHttpClient> client;
    eng::RunOnce([] { StaticReset::Register([] { client.reset(); }); });
    return client;
}
}  // namespace

IHttpClient& Http() {
    auto& slot = Slot();
    if (!slot) slot = std::make_shared<CurlHttpClient>();
    return *slot;
}

void SetHttp(std::shared_ptr<IHttpClient> client) {
    Slot() = std::move(client);
}

long TimeoutMillis(double seconds) {
    if (!(seconds * 1000 < static_cast<double>(kMaxTimeoutMillis))) return kMaxTimeoutMillis;
    return std::max(1L, static_cast<long>(std::ceil(seconds * 1000)));
}

}  // namespace eng::net
