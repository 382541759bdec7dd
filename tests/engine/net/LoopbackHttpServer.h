/*
 * One worker thread does all the socket work: Run accepts a connection, ReadRequest parses it, and
 * Serve records the request and plays the next reply. The test thread talks to the worker only
 * through Queue and Requests, which share a mutex with it, and through the stop flag. Waits for
 * input are cut into 20 ms slices, so the destructor can end the worker quickly. StepUntil lets a
 * test run frames while replies are on their way.
 */
#pragma once
// A small HTTP/1.1 server on 127.0.0.1 for tests: it records every request as received
// (method, target, headers in order, body bytes) and answers each one with the next
// queued reply: a status and body, a dropped connection, or silence until the client
// gives up. One connection at a time; every wait is bounded.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <cctype>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "engine/core/World.h"

namespace testsupport {

class LoopbackHttpServer {
public:
    struct Request {
        std::string method;
        std::string target;  // path and query
        std::vector<std::pair<std::string, std::string>> headers;
        std::string body;
        // Names are compared without regard to case and the first match wins. A missing header and
        // an empty one both give an empty string.
        std::string Header(const std::string& name) const {
            for (const auto& [n, v] : headers)
                if (Lower(n) == Lower(name)) return v;
            return {};
        }
    };
    enum class Action { Reply, Drop, Hang };
    // Status and body matter only for Action::Reply.
    struct Reply {
        Action action = Action::Reply;
        int status = 200;
        std::string body;
    };

    LoopbackHttpServer() {
        listen_ = ::socket(AF_INET, SOCK_STREAM, 0);
        int yes = 1;
        ::setsockopt(listen_, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        // Port 0 lets the system choose a free port, so servers do not collide; getsockname reads
        // the chosen one back.
        addr.sin_port = 0;
        ::bind(listen_, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
        ::listen(listen_, 8);
        socklen_t len = sizeof addr;
        ::getsockname(listen_, reinterpret_cast<sockaddr*>(&addr), &len);
        port_ = ntohs(addr.sin_port);
        // Started last, when the socket is listening and the port is known. Starting it in the
        // body also means that the mutex and queues, declared after the thread, already exist.
        thread_ = std::thread([this] { Run(); });
    }
    ~LoopbackHttpServer() {
        // The order matters: the flag ends the loops, the join waits for the worker, and only then
        // is the socket closed, so the worker never polls a closed descriptor.
        stop_ = true;
        thread_.join();
        ::close(listen_);
    }
    // The worker keeps a pointer to this object, so it must not be copied; deleting the copies
    // also rules out moving.
    LoopbackHttpServer(const LoopbackHttpServer&) = delete;
    LoopbackHttpServer& operator=(const LoopbackHttpServer&) = delete;

    int port() const { return port_; }
    std::string base() const { return "http://127.0.0.1:" + std::to_string(port_); }

    // Replies for the coming requests, in order; with none queued a request gets 200 "{}".
    void Queue(Reply reply) {
        std::lock_guard lock(mutex_);
        replies_.push_back(std::move(reply));
    }
    std::vector<Request> Requests() const {
        std::lock_guard lock(mutex_);
        // Returns a copy made under the lock, so a test can walk it while the worker adds more.
        return requests_;
    }

private:
    static std::string Lower(std::string s) {
        // The cast is needed because tolower is undefined for negative values other than EOF, and
        // char may be signed.
        for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        return s;
    }

    // Waits up to `ms` for the socket to become readable; false on stop or time-out.
    bool Readable(int fd, int ms) {
        auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
        while (!stop_) {
            pollfd p{fd, POLLIN, 0};
            // A closed or failed connection counts as readable too; the recv that follows then
            // returns 0 or less, which the callers check.
            if (::poll(&p, 1, 20) > 0) return true;
            if (std::chrono::steady_clock::now() > deadline) return false;
        }
        return false;
    }

    // Returns false when the client closes early, falls silent for 5 s or the server stops; Serve
    // then records nothing.
    bool ReadRequest(int fd, Request& r) {
        std::string data;
        char buf[4096];
        size_t headerEnd;
        while ((headerEnd = data.find("\r\n\r\n")) == std::string::npos) {
            if (!Readable(fd, 5000)) return false;
            ssize_t n = ::recv(fd, buf, sizeof buf, 0);
            if (n <= 0) return false;
            data.append(buf, static_cast<size_t>(n));
        }
        std::string head = data.substr(0, headerEnd);
        // The last recv may already have brought part of the body. These bytes count towards the
        // length, or the loop below would wait for data that has already come.
        std::string rest = data.substr(headerEnd + 4);
        size_t lineEnd = head.find("\r\n");
        std::string requestLine = head.substr(0, lineEnd);
        size_t sp1 = requestLine.find(' ');
        size_t sp2 = requestLine.find(' ', sp1 + 1);
        r.method = requestLine.substr(0, sp1);
        // For "POST /a/b?x=1&y=2 HTTP/1.1" the spaces are at 4 and 17, so the target starts at 5
        // and has 17 - 4 - 1 = 12 characters.
        r.target = requestLine.substr(sp1 + 1, sp2 - sp1 - 1);
        size_t length = 0;
        size_t pos = lineEnd == std::string::npos ? head.size() : lineEnd + 2;
        while (pos < head.size()) {
            size_t end = head.find("\r\n", pos);
            // The last header has no line break of its own, because the head was cut off before
            // the blank line.
            if (end == std::string::npos) end = head.size();
            std::string line = head.substr(pos, end - pos);
            size_t colon = line.find(':');
            std::string name = line.substr(0, colon);
            std::string value = colon == std::string::npos ? "" : line.substr(colon + 1);
            // For a value of spaces only, find_first_not_of gives npos and the whole value is
            // erased.
            value.erase(0, value.find_first_not_of(' '));
            if (Lower(name) == "content-length") length = std::stoul(value);
            r.headers.emplace_back(name, value);
            pos = end + 2;
        }
        while (rest.size() < length) {
            if (!Readable(fd, 5000)) return false;
            ssize_t n = ::recv(fd, buf, sizeof buf, 0);
            if (n <= 0) return false;
            rest.append(buf, static_cast<size_t>(n));
        }
        // Without a Content-Length header the length is 0 and the body stays empty.
        r.body = rest.substr(0, length);
        return true;
    }

    void Serve(int fd) {
        Request r;
        if (!ReadRequest(fd, r)) return;
        Reply reply{Action::Reply, 200, "{}"};
        {
            // Recording and taking the reply happen under one lock, before anything is sent. So a
            // client that has its answer can count on finding the request in Requests().
            std::lock_guard lock(mutex_);
            requests_.push_back(r);
            if (!replies_.empty()) {
                reply = replies_.front();
                replies_.pop_front();
            }
        }
        // Returning is enough to drop the connection: Run closes it without a byte having been
        // sent.
        if (reply.action == Action::Drop) return;
        if (reply.action == Action::Hang) {
            // Silent until the client closes the connection (or the test ends).
            char c;
            while (Readable(fd, 10000) && ::recv(fd, &c, 1, 0) > 0) {
            }
            return;
        }
        // The length tells the client where the body ends, and "Connection: close" keeps it from
        // reusing a connection that serves a single request.
        std::string out = "HTTP/1.1 " + std::to_string(reply.status) + " Test\r\n" +
                          "Content-Type: application/json\r\n" +
                          "Content-Length: " + std::to_string(reply.body.size()) + "\r\n" +
                          "Connection: close\r\n\r\n" + reply.body;
        size_t sent = 0;
        while (sent < out.size()) {
            // A send may take only part of the data, hence the loop. MSG_NOSIGNAL turns a client
            // that has gone away into an error return instead of a SIGPIPE that would end the test
            // process.
            ssize_t n = ::send(fd, out.data() + sent, out.size() - sent, MSG_NOSIGNAL);
            if (n <= 0) break;
            sent += static_cast<size_t>(n);
        }
    }

    void Run() {
        while (!stop_) {
            pollfd p{listen_, POLLIN, 0};
            // A time-out just goes round again to look at the stop flag.
            if (::poll(&p, 1, 20) <= 0) continue;
            int fd = ::accept(listen_, nullptr, nullptr);
            if (fd < 0) continue;
            // Connections are served one after another; others wait in the listen queue meanwhile.
            Serve(fd);
            ::close(fd);
        }
    }

    int listen_ = -1;
    int port_ = 0;
    // Atomic because the destructor sets it while the worker reads it without the mutex.
    std::atomic<bool> stop_{false};
    std::thread thread_;
    // Guards the two queues below; mutable so that the const Requests can lock it.
    mutable std::mutex mutex_;
    std::deque<Reply> replies_;
    std::vector<Request> requests_;
};

// Steps the world a frame at a time until `done` holds, waiting briefly between frames
// for the loopback server's replies. Gives up after `limit` of real time.
inline bool StepUntil(eng::World& world, const std::function<bool()>& done,
                      std::chrono::milliseconds limit = std::chrono::milliseconds(5000)) {
    auto deadline = std::chrono::steady_clock::now() + limit;
    // The condition is tested first, so if it already holds no frame is stepped.
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        // Each pass adds 1/60 s of world time but sleeps only about 1 ms, so the world's clock can
        // run well ahead of real time.
        world.Step(1.0 / 60.0);
        if (!done()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

}  // namespace testsupport
