/*
 * Sends HTTP requests through a libcurl loaded at run time. Send wraps a request in a Job, makes
 * sure the library, the multi handle and the worker thread exist, and puts the job in incoming.
 * The worker, in Run, prepares waiting jobs, drives them all through one multi handle, and posts
 * each result to the main-thread queue of the world that was current at Send. The mutex guards
 * incoming, stop and the setup in Start; the running transfers belong to the worker alone. Http
 * and SetHttp at the end hold the process's shared client.
 */
#include "engine/net/CurlHttpClient.h"

#include <curl/curl.h>

#include <algorithm>
#include <cmath>
#include <mutex>
#include <thread>
#include <vector>

#include "engine/core/RunOnce.h"
#include "engine/core/SharedLibrary.h"
#include "engine/core/StaticReset.h"
#include "engine/core/World.h"
#include "engine/log/Log.h"

namespace eng::net {
namespace {

// Replies larger than this are cut off as a failure.
constexpr size_t kMaxReplyBytes = 16 * 1024 * 1024;

const std::string kCurlLibrary = "libcurl.so.4";

// Also finds zero bytes. The strings go to libcurl as C strings, where a zero byte would cut them
// short, and a line break in a header would begin another header line.
bool HasLineBreak(const std::string& s) {
    return s.find('\r') != std::string::npos || s.find('\n') != std::string::npos ||
           s.find('\0') != std::string::npos;
}

// libcurl's functions, looked up when the first request needs them: most runs (headless
// ones, tests) never touch the network and skip loading it and what it links.
struct CurlApi {
    decltype(&curl_global_init) global_init = nullptr;
    decltype(&curl_easy_init) easy_init = nullptr;
    decltype(&curl_easy_cleanup) easy_cleanup = nullptr;
    decltype(&curl_easy_setopt) easy_setopt = nullptr;
    decltype(&curl_easy_getinfo) easy_getinfo = nullptr;
    decltype(&curl_easy_strerror) easy_strerror = nullptr;
    decltype(&curl_slist_append) slist_append = nullptr;
    decltype(&curl_slist_free_all) slist_free_all = nullptr;
    decltype(&curl_multi_init) multi_init = nullptr;
    decltype(&curl_multi_cleanup) multi_cleanup = nullptr;
    decltype(&curl_multi_add_handle) multi_add_handle = nullptr;
    decltype(&curl_multi_remove_handle) multi_remove_handle = nullptr;
    decltype(&curl_multi_perform) multi_perform = nullptr;
    decltype(&curl_multi_info_read) multi_info_read = nullptr;
    decltype(&curl_multi_poll) multi_poll = nullptr;
    decltype(&curl_multi_wakeup) multi_wakeup = nullptr;
};

std::unique_ptr<const CurlApi> LoadCurl(const char* soname) {
    SharedLibrary lib(soname);
    auto api = std::make_unique<CurlApi>();
    lib.Bind(api->global_init, "curl_global_init");
    lib.Bind(api->easy_init, "curl_easy_init");
    lib.Bind(api->easy_cleanup, "curl_easy_cleanup");
    lib.Bind(api->easy_setopt, "curl_easy_setopt");
    lib.Bind(api->easy_getinfo, "curl_easy_getinfo");
    lib.Bind(api->easy_strerror, "curl_easy_strerror");
    lib.Bind(api->slist_append, "curl_slist_append");
    lib.Bind(api->slist_free_all, "curl_slist_free_all");
    lib.Bind(api->multi_init, "curl_multi_init");
    lib.Bind(api->multi_cleanup, "curl_multi_cleanup");
    lib.Bind(api->multi_add_handle, "curl_multi_add_handle");
    lib.Bind(api->multi_remove_handle, "curl_multi_remove_handle");
    lib.Bind(api->multi_perform, "curl_multi_perform");
    lib.Bind(api->multi_info_read, "curl_multi_info_read");
    lib.Bind(api->multi_poll, "curl_multi_poll");
    lib.Bind(api->multi_wakeup, "curl_multi_wakeup");
    if (!lib.Loaded()) return nullptr;
    // Must come before any handle is made.
    api->global_init(CURL_GLOBAL_DEFAULT);
    return api;
}

// The process's libcurl, loaded once by whichever thread first asks; null when it could
// not be loaded (logged once).
const CurlApi* Curl() {
    // The language runs this initialiser once even when threads race to it. A failed load is
    // remembered as null and not tried again.
    static const std::unique_ptr<const CurlApi> api = LoadCurl(kCurlLibrary.c_str());
    return api.get();
}
}  // namespace

struct CurlHttpClient::Impl {
    // libcurl holds raw pointers to the job and its error buffer, so a Job must stay at one
    // address. Keeping it in a unique_ptr lets the vectors grow and hand it over without moving
    // it.
    struct Job {
        HttpRequest request;
        HttpCallback done;
        std::shared_ptr<MainThreadQueue::Poster> poster;
        const CurlApi* curl = nullptr;
        CURL* easy = nullptr;
        curl_slist* headers = nullptr;
        std::string reply;
        bool tooLarge = false;
        char error[CURL_ERROR_SIZE] = {};
        ~Job() {
            // The handle goes first because libcurl does not copy the header list it was given. By
            // now the handle must be out of the multi handle. A job that failed in Start has
            // neither, so its null curl is not touched.
            if (easy) curl->easy_cleanup(easy);
            if (headers) curl->slist_free_all(headers);
        }
    };

    // Empty: the process's libcurl; otherwise this client loads its own from that name.
    std::string library;
    std::unique_ptr<const CurlApi> ownCurl;
    const CurlApi* curl = nullptr;
    // A failed load is final for this client, whereas a failed multi_init is tried again at the
    // next request.
    bool loadTried = false;

    std::mutex mutex;
    std::vector<std::unique_ptr<Job>> incoming;
    bool stop = false;
    std::thread worker;
    CURLM* multi = nullptr;

    // Loads libcurl and makes the multi handle on the first request; returns the reason
    // when requests cannot be made. Under `mutex`.
    std::string Start() {
        if (multi) return {};
        if (!loadTried) {
            loadTried = true;
            if (library.empty()) {
                curl = Curl();
            } else {
                ownCurl = LoadCurl(library.c_str());
                curl = ownCurl.get();
            }
        }
        if (!curl)
            return "HTTP unavailable: " + (library.empty() ? kCurlLibrary : library) +
                   " could not be loaded";
        multi = curl->multi_init();
        return multi ? std::string() : "cannot start HTTP";
    }

    // Hands the result to the main thread; dropped when that world is gone.
    static void Deliver(Job& job, HttpResponse response) {
        // Moving the callback out means a job can answer only once. A request sent without a
        // callback has its result dropped.
        HttpCallback done = std::move(job.done);
        if (!done) return;
        job.poster->Post(
            [done = std::move(done), r = std::move(response)]() mutable { done(std::move(r)); });
    }

    static size_t OnData(char* data, size_t size, size_t count, void* user) {
        auto* job = static_cast<Job*>(user);
        size_t n = size * count;
        // A reply of exactly 16777216 bytes passes; one byte more fails. The tooLarge flag lets
        // Run tell this from other write errors.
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
        const CurlApi& curl = *job.curl;
        job.easy = curl.easy_init();
        if (!job.easy) return "cannot make a request";
        CURL* e = job.easy;
        long timeoutMs = TimeoutMillis(r.timeoutSeconds);
        curl.easy_setopt(e, CURLOPT_URL, r.url.c_str());
        curl.easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
        // Redirects are not followed, so a 302 reaches the caller as an ordinary response with its
        // own status.
        curl.easy_setopt(e, CURLOPT_FOLLOWLOCATION, 0L);
        // Stops libcurl from using signals for timeouts, which does not work well in a process
        // with several threads.
        curl.easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
        curl.easy_setopt(e, CURLOPT_TIMEOUT_MS, timeoutMs);
        curl.easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, timeoutMs);
        curl.easy_setopt(e, CURLOPT_SSL_VERIFYPEER, 1L);
        curl.easy_setopt(e, CURLOPT_SSL_VERIFYHOST, 2L);
        // The buffer starts zeroed, so a nonzero first byte later shows that libcurl wrote a
        // detailed message.
        curl.easy_setopt(e, CURLOPT_ERRORBUFFER, job.error);
        curl.easy_setopt(e, CURLOPT_WRITEFUNCTION, &Impl::OnData);
        curl.easy_setopt(e, CURLOPT_WRITEDATA, &job);
        // Lets Run get from a finished handle back to its job.
        curl.easy_setopt(e, CURLOPT_PRIVATE, &job);
        if (r.method == "POST") {
            curl.easy_setopt(e, CURLOPT_POST, 1L);
            // The size must be set before COPYPOSTFIELDS, which copies at that moment; without it
            // libcurl would measure the body as a C string and stop at its first zero byte.
            curl.easy_setopt(e, CURLOPT_POSTFIELDSIZE_LARGE,
                             static_cast<curl_off_t>(r.body.size()));
            curl.easy_setopt(e, CURLOPT_COPYPOSTFIELDS, r.body.data());
        } else {
            curl.easy_setopt(e, CURLOPT_HTTPGET, 1L);
        }
        for (const auto& [name, value] : r.headers) {
            // "Name;" sends a header with an empty value; "Name:" would remove it.
            std::string line = value.empty() ? name + ";" : name + ": " + value;
            job.headers = curl.slist_append(job.headers, line.c_str());
        }
        // An empty value removes the Expect header that libcurl may add to larger posts, so the
        // body is sent without waiting for the server's go-ahead.
        job.headers = curl.slist_append(job.headers, "Expect:");
        curl.easy_setopt(e, CURLOPT_HTTPHEADER, job.headers);
        return {};
    }

    // Worker loop: take in new jobs, advance the transfers, deliver the finished ones, then sleep
    // until something happens. The lock covers only the intake, so Send is not held up by network
    // work.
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
                    curl->multi_add_handle(multi, job->easy);
                    active.push_back(std::move(job));
                }
                // Destroys the jobs that Prepare refused; the accepted ones have left null
                // pointers behind.
                incoming.clear();
            }
            int running = 0;
            curl->multi_perform(multi, &running);
            int left = 0;
            while (CURLMsg* msg = curl->multi_info_read(multi, &left)) {
                if (msg->msg != CURLMSG_DONE) continue;
                Job* job = nullptr;
                curl->easy_getinfo(msg->easy_handle, CURLINFO_PRIVATE, &job);
                HttpResponse response;
                // This means the transfer completed, not that the server was pleased: a 404 also
                // arrives here, with its status and body.
                if (msg->data.result == CURLE_OK) {
                    curl->easy_getinfo(msg->easy_handle, CURLINFO_RESPONSE_CODE, &response.status);
                    response.body = std::move(job->reply);
                } else {
                    // The size limit is tested first because libcurl would report it only as a
                    // write error. Its detailed message comes next, then the general text for the
                    // code.
                    response.error = job->tooLarge   ? "reply too large"
                                     : job->error[0] ? job->error
                                                     : curl->easy_strerror(msg->data.result);
                }
                // Must precede the erase, which destroys the job and its handle. It also
                // invalidates msg, so everything needed from msg has been read by now.
                curl->multi_remove_handle(multi, msg->easy_handle);
                Deliver(*job, std::move(response));
                active.erase(std::remove_if(active.begin(), active.end(),
                                            [job](const auto& j) { return j.get() == job; }),
                             active.end());
            }
            // Waits up to a second, less when a socket is ready or multi_wakeup is called. A
            // wakeup sent just before the wait still ends it, so a new job is not left waiting.
            curl->multi_poll(multi, nullptr, 0, 1000, nullptr);
        }
        // Detaches unfinished transfers before active destroys their handles. Their callbacks are
        // not called.
        for (auto& job : active) curl->multi_remove_handle(multi, job->easy);
    }
};

CurlHttpClient::CurlHttpClient() : impl_(std::make_unique<Impl>()) {}

CurlHttpClient::CurlHttpClient(const char* library) : CurlHttpClient() {
    impl_->library = library;
}

// The order matters: set stop, wake the worker so that it sees the flag, join it, and only then
// free the handles it was using. The join comes after the lock is released, because Run needs the
// lock to read stop.
CurlHttpClient::~CurlHttpClient() {
    {
        std::lock_guard lock(impl_->mutex);
        impl_->stop = true;
    }
    if (impl_->multi) impl_->curl->multi_wakeup(impl_->multi);
    if (impl_->worker.joinable()) impl_->worker.join();
    impl_->incoming.clear();
    if (impl_->multi) impl_->curl->multi_cleanup(impl_->multi);
}

void CurlHttpClient::Send(HttpRequest request, HttpCallback done) {
    World* world = World::Current();
    if (!world) {
        // With no world there is no queue to post to, so the callback runs at once, inside Send.
        if (done) done(HttpResponse{0, {}, "no world"});
        return;
    }
    auto job = std::make_unique<Impl::Job>();
    job->request = std::move(request);
    job->done = std::move(done);
    job->poster = world->mainThread().poster();
    std::string failure;
    {
        std::lock_guard lock(impl_->mutex);
        failure = impl_->Start();
        if (failure.empty()) {
            job->curl = impl_->curl;
            // The job is moved only on success; after a failure it is still here for Deliver
            // below.
            impl_->incoming.push_back(std::move(job));
            // Started once the multi handle exists. The new thread waits for this lock before it
            // reads incoming.
            if (!impl_->worker.joinable()) impl_->worker = std::thread([this] { impl_->Run(); });
        }
    }
    // Without libcurl a request fails as one does with the network down: no reply, on a
    // later frame.
    if (!failure.empty()) {
        Impl::Deliver(*job, HttpResponse{0, {}, failure});
        return;
    }
    // Unlike the other multi calls, this one may be made from another thread while the worker is
    // polling.
    impl_->curl->multi_wakeup(impl_->multi);
}

// ---- registry --------------------------------------------------------------

namespace {
std::shared_ptr<IHttpClient>& Slot() {
    static std::shared_ptr<IHttpClient> client;
    // Registers the reset once, however often Slot is called. Resetting the last reference runs
    // the client's destructor, which joins its worker.
    eng::RunOnce([] { StaticReset::Register([] { client.reset(); }); });
    return client;
}
}  // namespace

// Makes the default client when the slot is empty, including after a reset or SetHttp with null.
// The reference is good only while the slot still holds that client.
IHttpClient& Http() {
    auto& slot = Slot();
    if (!slot) slot = std::make_shared<CurlHttpClient>();
    return *slot;
}

void SetHttp(std::shared_ptr<IHttpClient> client) {
    Slot() = std::move(client);
}

long TimeoutMillis(double seconds) {
    // Written as a negated comparison so that NaN, for which it is false, gets the maximum, as do
    // infinity and overlong values.
    if (!(seconds * 1000 < static_cast<double>(kMaxTimeoutMillis))) return kMaxTimeoutMillis;
    // Rounds up and never returns 0, which libcurl reads as no time limit: 1.5 gives 1500, 0.0004
    // gives 1 and 0 gives 1.
    return std::max(1L, static_cast<long>(std::ceil(seconds * 1000)));
}

}  // namespace eng::net
