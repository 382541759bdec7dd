#pragma once
// Bus listeners held by one owner and removed together, so no owner pairs AddListener with
// RemoveListener by hand: the owner's end (or Clear) removes each one it added.
//   subscriptions_.Add(AdsEvent::..., Action::Bind(this, &AttributionManager::OnAdCountChanged));
#include <functional>
#include <utility>
#include <vector>

#include "game/events/EventCenter.h"

class EventSubscriptions {
public:
    EventSubscriptions() = default;
    EventSubscriptions(const EventSubscriptions&) = delete;
    EventSubscriptions& operator=(const EventSubscriptions&) = delete;
    ~EventSubscriptions() { Clear(); }

    template <class... A>
    void Add(EventId id, Delegate<A...> callback) {
        if (!callback) return;
        EventCenter::AddListener(id, callback);
        removals_.push_back([id, callback] { EventCenter::RemoveListener(id, callback); });
    }

    // Removes every listener added, newest first; safe to call twice.
    void Clear() {
        auto removals = std::move(removals_);
        removals_.clear();
        for (auto it = removals.rbegin(); it != removals.rend(); ++it) (*it)();
    }

    bool empty() const { return removals_.empty(); }

private:
    std::vector<std::function<void()>> removals_;
};
