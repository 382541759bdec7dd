/*
 * Recycles objects through one queue of handles: Return parks at the back, Take reuses from the
 * front and creates a new object once no live one is left.
 */
#include "game/ui/BaseGameObjectPool.h"

#include <algorithm>

eng::GameObject* BaseGameObjectPool::Take() {
    while (!m_queue.empty()) {
        eng::Handle<eng::GameObject> idle = m_queue.front();
        m_queue.pop_front();
        eng::GameObject* object = idle.get();
        if (!object || object->IsDestroying()) continue;  // destroyed while parked
        object->transform()->SetParent(m_trans.get(), false);
        return object;
    }
    if (!m_prefab) return nullptr;
    eng::GameObject* object = m_prefab->Instantiate(m_trans.get());
    if (object) object->SetActive(true);
    return object;
}

void BaseGameObjectPool::Return(eng::GameObject* object) {
    if (!object) return;
    eng::Handle<eng::GameObject> handle(object);
    if (std::find(m_queue.begin(), m_queue.end(), handle) != m_queue.end()) return;
    // Tested before the push, so a limit of 100 lets the queue grow to 101.
    if (static_cast<int>(m_queue.size()) > m_maxCount) {
        eng::GameObject::Destroy(object);
        return;
    }
    m_queue.push_back(handle);
    object->transform()->SetParent(poolTf.get(), false);
    object->SetActive(false);
}
