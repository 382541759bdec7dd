/*
 * Delivers animation events to the components of one object, using a process-wide table of
 * handlers keyed by function name and class. Send asks a component's own receiver interface first
 * and turns to the table only when that declines. The table has no lock, so registering and
 * sending must not overlap across threads.
 */
#include "engine/anim/AnimationEvents.h"

#include <map>
#include <vector>

namespace eng::AnimationEvents {
namespace {

struct Entry {
    std::type_index type;
    Handler handler;
};

// Built on first use, so static initialisers can register. The transparent std::less<> lets find
// take a string_view.
std::map<std::string, std::vector<Entry>, std::less<>>& Table() {
    static std::map<std::string, std::vector<Entry>, std::less<>> table;
    return table;
}

}  // namespace

void RegisterHandler(std::string function, std::type_index type, Handler handler) {
    auto& list = Table()[std::move(function)];
    for (auto& e : list)
        if (e.type == type) {
            e.handler = std::move(handler);
            return;
        }
    list.push_back({type, std::move(handler)});
}

void Unregister(std::string_view function, std::type_index type) {
    auto& table = Table();
    auto it = table.find(function);
    if (it == table.end()) return;
    std::erase_if(it->second, [&](const Entry& e) { return e.type == type; });
    if (it->second.empty()) table.erase(it);
}

int Send(GameObject& object, const AnimEvent& event) {
    // Calls may add or destroy components; walk a snapshot and skip the gone ones.
    std::vector<Handle<Component>> targets;
    targets.reserve(object.components().size());
    for (const auto& c : object.components()) targets.emplace_back(c.get());

    auto& table = Table();
    auto found = table.find(event.function);
    int called = 0;
    for (auto& h : targets) {
        if (!h.IsAlive()) continue;
        Component& c = *h;
        if (auto* r = dynamic_cast<IAnimationEventReceiver*>(&c); r && r->OnAnimationEvent(event)) {
            ++called;
            continue;
        }
        if (found == table.end()) continue;
        // A copy: a handler may register others.
        auto entries = found->second;
        // The first handler to accept ends the search, so a component that matches both a base
        // class and its own class is called once.
        for (auto& e : entries)
            if (e.handler(c, event)) {
                ++called;
                break;
            }
        // Looked up again, since a handler may have unregistered the name and erased the entry.
        found = table.find(event.function);
    }
    return called;
}

}  // namespace eng::AnimationEvents
