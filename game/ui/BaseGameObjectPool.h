#pragma once
// The shared record of the object pools (tips, wardrobe cells, photo and live views).
// Take: an idle object moved under m_trans, or a new instance of m_prefab there, active.
// Return: ignored when already queued; destroyed when more than m_maxCount are queued;
// else queued, parked under poolTf and deactivated.
#include <deque>
#include <memory>
#include <string>

#include "engine/assets/AssetKinds.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

class BaseGameObjectPool {
public:
    explicit BaseGameObjectPool(std::string name) {
        Init(std::move(name));
        m_maxCount = 100;
    }
    virtual ~BaseGameObjectPool() = default;

    // Empties the queue; the parked objects stay where they are.
    virtual void Destroy() { m_queue.clear(); }
    virtual void Init(std::string name) { m_poolName = std::move(name); }

    void setMtrans(eng::Transform* t) { m_trans = t; }
    const std::shared_ptr<eng::TemplateAsset>& prefab() const { return m_prefab; }
    void prefab(std::shared_ptr<eng::TemplateAsset> p) { m_prefab = std::move(p); }
    void maxCount(int count) { m_maxCount = count; }
    void setPoolTf(eng::Transform* t) { poolTf = t; }

    // None when there is neither an idle object nor a template.
    eng::GameObject* Take();
    void Return(eng::GameObject* object);
    size_t idleCount() const { return m_queue.size(); }

protected:
    std::deque<eng::Handle<eng::GameObject>> m_queue;
    int m_maxCount = 100;
    std::shared_ptr<eng::TemplateAsset> m_prefab;
    eng::Handle<eng::Transform> m_trans;
    std::string m_poolName;
    eng::Handle<eng::Transform> poolTf;
};
