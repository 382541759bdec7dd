#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/ui/Screen.h"
#include "game/ui/ItemPool.h"
#include "tests/support/game/GameUiFixture.h"

namespace {

constexpr const char* kCellPath = "Assets/Marquetta/Prefabs/Test/PoolCell.prefab";

// A cell that counts its bindings and cleanings, and shows the value it was set up with.
class PoolCell : public eng::Script {
public:
    int value = -1;
    int binds = 0;
    int cleans = 0;
    void InitDefaultSpr() { ++binds; }
    void Clean() { ++cleans; }
};

class ItemPoolTest : public testsupport::UiFixture {
protected:
    ItemPoolTest() {
        eng::Screen::SetResolution(1080, 1920);
        set.Add("ui",
                {testsupport::TemplateAt(kCellPath, {{"name", "PoolCell"},
                                                     {"rect", nlohmann::json::object()},
                                                     {"components", {"Image"}},
                                                     {"children", nlohmann::json::array()}})});
        Boot();
        Step();
        content = eng::GameObject::CreateWith<eng::RectTransform>("Content");
        pool.SetContent(content->transform());
    }

    // Fills the list with the values `first`, `first + 1`...
    void Fill(size_t count, int first) {
        pool.Fill(cells, count,
                  [first](PoolCell& c, size_t i) { c.value = first + static_cast<int>(i); });
    }
    std::vector<PoolCell*> Cells() const {
        std::vector<PoolCell*> out;
        for (const auto& h : cells) out.push_back(h.get());
        return out;
    }
    std::vector<int> Values() const {
        std::vector<int> out;
        for (const auto& h : cells) out.push_back(h->value);
        return out;
    }
    // What the content shows, in sibling order.
    std::vector<int> Shown() const {
        std::vector<int> out;
        eng::Transform* t = content->transform();
        for (int i = 0; i < t->childCount(); ++i)
            if (eng::GameObject* go = t->GetChild(i)->gameObject(); go->activeSelf())
                out.push_back(go->GetComponent<PoolCell>()->value);
        return out;
    }

    ItemPool<PoolCell> pool{"PoolCell", "PoolCellHolder", kCellPath};
    std::vector<eng::Handle<PoolCell>> cells;
    eng::GameObject* content = nullptr;
};

TEST_F(ItemPoolTest, AListKeepsItsCellsInPlaceAndGetsItsSurplusBackInOrder) {
    Fill(4, 10);
    ASSERT_EQ(Values(), (std::vector<int>{10, 11, 12, 13}));
    EXPECT_EQ(Shown(), Values());
    const std::vector<PoolCell*> first = Cells();
    for (PoolCell* c : first) EXPECT_EQ(c->binds, 1);

    // Shrinking keeps the front cells in place, set up again after a cleaning, and parks
    // the rest inactive under the holder.
    Fill(2, 20);
    EXPECT_EQ(Cells(), (std::vector<PoolCell*>{first[0], first[1]}));
    EXPECT_EQ(Shown(), (std::vector<int>{20, 21}));
    for (PoolCell* c : first) EXPECT_EQ(c->cleans, 1);
    EXPECT_EQ(pool.pool().idleCount(), 2u);
    for (int k : {2, 3}) {
        EXPECT_FALSE(first[k]->gameObject()->activeSelf());
        EXPECT_EQ(first[k]->transform()->parent()->gameObject()->name(), "PoolCellHolder");
    }

    // Growing again brings the parked cells back in the order they left, not bound twice,
    // then makes a new one.
    Fill(5, 30);
    const std::vector<PoolCell*> grown = Cells();
    ASSERT_EQ(grown.size(), 5u);
    EXPECT_EQ(std::vector<PoolCell*>(grown.begin(), grown.begin() + 4), first);
    EXPECT_EQ(Shown(), (std::vector<int>{30, 31, 32, 33, 34}));
    for (PoolCell* c : grown) EXPECT_EQ(c->binds, 1);
    EXPECT_EQ(pool.pool().idleCount(), 0u);
}

TEST_F(ItemPoolTest, ADestroyedCellIsDroppedAndReplaced) {
    Fill(3, 0);
    eng::GameObject::Destroy(cells[1]->gameObject());
    Step();
    Fill(3, 5);
    ASSERT_EQ(cells.size(), 3u);
    for (const auto& h : cells) EXPECT_TRUE(h.IsAlive());
    EXPECT_EQ(Values(), (std::vector<int>{5, 6, 7}));
    EXPECT_EQ(Shown(), (std::vector<int>{5, 6, 7}));
}

}  // namespace
