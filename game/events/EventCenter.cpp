/*
 * Holds the bus's single table of listener lists and the checks its templates share. The templates
 * pass in a signature's type and name, so the comparison and the error text can live here without
 * knowing the arguments. Adding may create an entry, removing may erase it, and a broadcast only
 * looks one up.
 */
#include "game/events/EventCenter.h"

#include "engine/core/Component.h"
#include "engine/core/Format.h"
#include "engine/core/GameObject.h"
#include "engine/core/RunOnce.h"
#include "engine/core/StaticReset.h"
#include "engine/log/Log.h"

namespace {
const char* const kAddMismatch =
    "尝试为事件{0}添加不同类型的委托，当前事件所对应委托是{1}，要添加的委托类型为{2}";
const char* const kRemoveNoEvent = "移除监听错误：没有事件码{0}";
const char* const kRemoveNoListener = "移除监听错误：事件{0}没有对应的委托";
const char* const kRemoveMismatch =
    "移除监听错误：尝试为事件{0}移除不同类型的委托，当前委托类型为{1}，要移除的委托类型为{2}";
const char* const kBroadcastMismatch = "广播事件错误：事件{0}对应的委托有不同类型";
}  // namespace

std::map<EventId, EventCenter::Entry>& EventCenter::Table() {
    static std::map<EventId, Entry> table;
    eng::RunOnce([] { eng::StaticReset::Register([] { table.clear(); }); });
    return table;
}

EventCenter::Entry* EventCenter::FindEntry(const EventId& id) {
    auto& table = Table();
    auto it = table.find(id);
    return it == table.end() ? nullptr : &it->second;
}

EventCenter::Entry& EventCenter::CheckListenerType(const EventId& id, std::type_index offered,
                                                   NameFn offeredName) {
    // Indexing creates the entry when the id is new, even if the caller then finds its callback
    // empty and adds nothing; that is how an entry without a list comes about.
    Entry& entry = Table()[id];
    // An entry without a list has no signature yet, so the first real listener may bring whichever
    // it likes.
    if (entry.list && entry.list->type() != offered)
        throw EventCenterError(
            eng::Format(kAddMismatch, id.name(), entry.list->typeName(), offeredName()));
    return entry;
}

EventCenter::Entry* EventCenter::CheckListenerRemoval(const EventId& id, std::type_index offered,
                                                      NameFn offeredName) {
    Entry* entry = FindEntry(id);
    if (!entry) {
        eng::Log::Info(eng::Format(kRemoveNoEvent, id.name()));
        return nullptr;
    }
    if (!entry->list) {
        eng::Log::Info(eng::Format(kRemoveNoListener, id.name()));
        // Returned rather than null so that RemoveListener goes on to erase this listless entry.
        return entry;
    }
    if (entry->list->type() != offered)
        throw EventCenterError(
            eng::Format(kRemoveMismatch, id.name(), entry->list->typeName(), offeredName()));
    return entry;
}

void EventCenter::RemoveEmptyEvent(const EventId& id) {
    Table().erase(id);
}

void EventCenter::ThrowBroadcastMismatch(const EventId& id) {
    throw EventCenterError(eng::Format(kBroadcastMismatch, id.name()));
}

bool EventCenter::OwnerGone(eng::ObjectId owner) {
    // A callback with no owning object has nothing that could be destroyed, so it is always
    // called.
    if (owner.IsNull()) return false;
    eng::Object* object = eng::ObjectRegistry::Find(owner);
    if (!object || object->IsDestroying()) return true;
    // A component goes with its object, which is marked alone.
    if (auto* component = dynamic_cast<eng::Component*>(object))
        if (eng::GameObject* go = component->gameObject(); go && go->IsDestroying()) return true;
    return false;
}
