#pragma once
// A pool of list cells made from one template: spare cells wait, inactive, under a holder
// object of the scene that outlives the screens that show them; taken cells go under the
// list's content. A cell is a component `Cell` on the template's root, added to a fresh
// copy and kept by reused ones, so a cell binds its buttons once (`InitDefaultSpr`).
//   class DressViewPool : public SingleTon<DressViewPool>, public ItemPool<DressItem> { ... };
//   DressItem* cell = pool.Get([&](DressItem& c) { c.InitItem(c.transform(), id); });
//   pool.Fill(cells, ids.size(),
//             [&](DressItem& c, size_t i) { c.InitItem(c.transform(), ids[i]); });
#include <algorithm>
#include <cstddef>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/ui/RectTransform.h"
#include "game/resources/EaseUse.h"
#include "game/ui/BaseGameObjectPool.h"

template <class Cell>
class ItemPool {
public:
    // The pool's name, the holder object's name (found, or made, on first use) and the
    // template's path.
    ItemPool(std::string name, std::string holderName, std::string templatePath)
        : name_(std::move(name)),
          holderName_(std::move(holderName)),
          templatePath_(std::move(templatePath)) {}
    ItemPool(const ItemPool&) = delete;
    ItemPool& operator=(const ItemPool&) = delete;

    BaseGameObjectPool& pool() {
        if (!pool_) {
            pool_ = std::make_unique<BaseGameObjectPool>(name_);
            eng::GameObject* holder = eng::GameObject::Find(holderName_);
            if (!holder) holder = eng::GameObject::CreateWith<eng::RectTransform>(holderName_);
            pool_->setPoolTf(holder->transform());
            pool_->prefab(EaseUse::LoadPrefab(templatePath_));
        }
        return *pool_;
    }
    void pool(std::unique_ptr<BaseGameObjectPool> p) { pool_ = std::move(p); }
    // The list's content, where taken cells go.
    void SetContent(eng::Transform* content) { pool().setMtrans(content); }

    // A cell under the content, active and set up by `init`; a fresh one then binds its
    // buttons. None without a spare cell or a template.
    template <class Init>
    Cell* Get(Init&& init) {
        eng::GameObject* object = pool().Take();
        if (!object) return nullptr;
        Cell* cell = object->GetComponent<Cell>();
        const bool fresh = !cell;
        if (fresh) cell = object->AddComponent<Cell>();
        object->SetActive(true);
        init(*cell);
        if (fresh) cell->InitDefaultSpr();
        return cell;
    }
    // Puts the cell back; more than the pool's maximum waiting are destroyed.
    void Remove(Cell* cell) {
        if (!cell) return;
        cell->Clean();
        pool().Return(cell->gameObject());
    }

    // Makes `cells` a list of `count` cells set up by `setUp(cell, i)`. Cells already in
    // the list keep their place and are cleaned and set up again, as a returned one would
    // be; missing ones are taken; the surplus goes back in list order, so a list that
    // shrinks and grows again gets its own cells back in their order. Destroyed cells are
    // dropped first. Short of `count` only when the pool can give no more.
    template <class SetUp>
    void Fill(std::vector<eng::Handle<Cell>>& cells, size_t count, SetUp&& setUp) {
        std::erase_if(cells, [](const eng::Handle<Cell>& h) { return !h.IsAlive(); });
        for (size_t i = 0; i < count; ++i) {
            if (i < cells.size()) {
                Cell* cell = cells[i].get();
                cell->Clean();
                setUp(*cell, i);
            } else if (Cell* cell = Get([&](Cell& c) { setUp(c, i); })) {
                cells.emplace_back(cell);
            }
        }
        const auto surplus =
            cells.begin() + static_cast<std::ptrdiff_t>(std::min(cells.size(), count));
        for (auto it = surplus; it != cells.end(); ++it) Remove(it->get());
        cells.erase(surplus, cells.end());
    }

private:
    std::string name_, holderName_, templatePath_;
    std::unique_ptr<BaseGameObjectPool> pool_;
};
