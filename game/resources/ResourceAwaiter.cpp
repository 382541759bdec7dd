/*
 * Completes a wait shared by several callers: SetResult stores the resource and runs the queued
 * continuations, while routines poll the flag instead.
 */
#include "game/resources/ResourceAwaiter.h"

void ResourceAwaiter::OnCompleted(std::function<void()> cont) {
    if (!cont) return;
    if (IsCompleted) {
        cont();
        return;
    }
    continuation.push_back(std::move(cont));
}

void ResourceAwaiter::SetResult(std::shared_ptr<IResource> resource) {
    IsCompleted = true;
    result = std::move(resource);
    // The list is moved out first, so a continuation that touches the member list cannot disturb
    // this loop.
    auto conts = std::move(continuation);
    continuation.clear();
    for (auto& c : conts) c();
}

void ResourceAwaiter::Awaiting::await_suspend(eng::Routine::Handle h) const {
    // The shared pointer in the condition keeps the awaiter alive even if its record drops it
    // during the wait.
    std::shared_ptr<ResourceAwaiter> self = awaiter->shared_from_this();
    h.promise().wait = {eng::WaitKind::Until, 0, eng::detail::NowFrame(), false,
                        [self] { return self->IsCompleted; }};
}
