#pragma once
// Completion of a background load, shared by every caller of one asset path. Awaitable
// in a routine (co_await *awaiter gives the resource), or with OnCompleted.
#include <functional>
#include <memory>
#include <vector>

#include "game/resources/IResource.h"

class ResourceAwaiter : public std::enable_shared_from_this<ResourceAwaiter> {
public:
    ResourceAwaiter() = default;
    // Shared by every caller of one path: never copied.
    ResourceAwaiter(const ResourceAwaiter&) = delete;
    ResourceAwaiter& operator=(const ResourceAwaiter&) = delete;

    bool IsCompleted = false;
    std::shared_ptr<IResource> result;
    std::vector<std::function<void()>> continuation;

    std::shared_ptr<IResource> GetResult() const { return result; }
    ResourceAwaiter& GetAwaiter() { return *this; }
    // Runs at once when completed, else when the result is set.
    void OnCompleted(std::function<void()> cont);
    void UnsafeOnCompleted(std::function<void()> cont) { OnCompleted(std::move(cont)); }
    void SetResult(std::shared_ptr<IResource> resource);

    // co_await *awaiter in a routine: resumes once completed (at once when it already is)
    // and gives the resource.
    // A plain pointer, for the reason given at ResourceWait.
    struct Awaiting {
        ResourceAwaiter* awaiter;
        bool await_ready() const { return awaiter->IsCompleted; }
        void await_suspend(eng::Routine::Handle h) const;
        std::shared_ptr<IResource> await_resume() const { return awaiter->result; }
    };
    Awaiting operator co_await() { return {this}; }
};
