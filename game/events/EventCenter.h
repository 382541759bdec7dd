#pragma once
// The process-wide event bus. Screens and services that do not know each other announce
// a change by an event id; every callback registered for that id runs at once, on the
// caller's stack, in registration order. Each id carries one argument signature at a
// time (none, or one to five typed arguments), set by its first listener; a listener or
// broadcast of another signature is a programming error and throws EventCenterError.
// Main thread only; no locks.
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <typeindex>
#include <typeinfo>
#include <utility>
#include <vector>

#include "engine/core/Object.h"
#include "game/events/EventTypes.h"
#include "game/util/Delegate.h"
#include "game/util/TypeName.h"

// One event id: its enumeration and value. Built implicitly from any of the bus enums.
class EventId {
public:
    EventId(FunctionType value) : EventId(typeid(FunctionType), value) {}
    EventId(SDKInitType value) : EventId(typeid(SDKInitType), value) {}
    EventId(AdsEvent value) : EventId(typeid(AdsEvent), value) {}

    // The member name, as written in the bus's messages ("LanguageClick").
    std::string name() const { return namer_(value_); }
    int value() const { return value_; }

    bool operator<(const EventId& o) const {
        return type_ != o.type_ ? type_ < o.type_ : value_ < o.value_;
    }
    bool operator==(const EventId& o) const { return type_ == o.type_ && value_ == o.value_; }

private:
    template <class E>
    EventId(const std::type_info& type, E value)
        : type_(type), value_(static_cast<int>(value)), namer_(&NameOf<E>) {}
    template <class E>
    static std::string NameOf(int value) {
        return EnumName(static_cast<E>(value));
    }

    std::type_index type_;
    int value_;
    std::string (*namer_)(int);
};

class EventCenterError : public std::logic_error {
public:
    using std::logic_error::logic_error;
};

class EventCenter {
public:
    EventCenter() = delete;

    // Appends the callback to the id's list. An empty callback registers nothing.
    template <class... A>
    static void AddListener(EventId id, Delegate<A...> callback) {
        static_assert(sizeof...(A) <= 5, "the bus carries at most five arguments");
        Entry& entry = CheckListenerType(id, typeid(Delegate<A...>), &DelegateTypeName<A...>);
        if (!callback) return;
        if (!entry.list) entry.list = std::make_unique<List<A...>>();
        static_cast<List<A...>&>(*entry.list).items.push_back(std::move(callback));
    }

    // Removes the last registration equal to the callback; the id goes once its list is empty.
    template <class... A>
    static void RemoveListener(EventId id, const Delegate<A...>& callback) {
        static_assert(sizeof...(A) <= 5, "the bus carries at most five arguments");
        Entry* entry = CheckListenerRemoval(id, typeid(Delegate<A...>), &DelegateTypeName<A...>);
        if (!entry) return;
        if (entry->list) {
            auto& items = static_cast<List<A...>&>(*entry->list).items;
            for (auto it = items.rbegin(); it != items.rend(); ++it)
                if (*it == callback) {
                    items.erase(std::next(it).base());
                    break;
                }
        }
        if (!entry->list || entry->list->empty()) RemoveEmptyEvent(id);
    }

    // Calls the id's listeners with the arguments; nothing when the id has none. The list
    // is taken as it is when the broadcast starts, so listeners may add or remove listeners.
    // A listener whose scene object has been destroyed (or is being destroyed) by the time
    // its turn comes is skipped. An error thrown by a listener ends the broadcast there.
    // The signature is that of the arguments; name it when they differ (Broadcast<float>).
    template <class... A>
    static void Broadcast(EventId id, A... args) {
        static_assert(sizeof...(A) <= 5, "the bus carries at most five arguments");
        Entry* entry = FindEntry(id);
        if (!entry) return;
        if (!entry->list || entry->list->type() != typeid(Delegate<A...>))
            ThrowBroadcastMismatch(id);
        std::vector<Delegate<A...>> snapshot = static_cast<List<A...>&>(*entry->list).items;
        for (const auto& callback : snapshot) {
            if (OwnerGone(callback.ownerObject())) continue;
            callback(args...);
        }
    }

    // Readable name of a callback signature: "Delegate<int, bool>".
    template <class... A>
    static std::string DelegateTypeName() {
        std::string text = "Delegate<";
        bool first = true;
        ((text += (first ? "" : ", ") + TypeName<A>(), first = false), ...);
        (void)first;
        return text + ">";
    }

private:
    struct ListBase {
        virtual ~ListBase() = default;
        virtual std::type_index type() const = 0;
        virtual std::string typeName() const = 0;
        virtual bool empty() const = 0;
    };
    template <class... A>
    struct List final : ListBase {
        std::type_index type() const override { return typeid(Delegate<A...>); }
        std::string typeName() const override { return DelegateTypeName<A...>(); }
        bool empty() const override { return items.empty(); }
        std::vector<Delegate<A...>> items;
    };
    // No list: only an empty callback was ever added since the id last emptied.
    struct Entry {
        std::unique_ptr<ListBase> list;
    };
    using NameFn = std::string (*)();

    static std::map<EventId, Entry>& Table();
    static Entry* FindEntry(const EventId& id);
    static Entry& CheckListenerType(const EventId& id, std::type_index offered, NameFn offeredName);
    static Entry* CheckListenerRemoval(const EventId& id, std::type_index offered,
                                       NameFn offeredName);
    static void RemoveEmptyEvent(const EventId& id);
    [[noreturn]] static void ThrowBroadcastMismatch(const EventId& id);
    static bool OwnerGone(eng::ObjectId owner);
};
