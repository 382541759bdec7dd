#pragma once
// One outfit: which item each slot of the doll wears. Slots 1 to 26; slot 1 holds the
// skin colour id (below 100), the others piece ids, -1 an empty slot.
#include <climits>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "game/data/IntPair.h"
#include "game/util/OrderedMap.h"

class DressRoleData {
public:
    using Map = OrderedMap<int, int>;

    std::optional<std::string> hairColorID;
    // Pairs that seed the slot map when it is first read (nothing in the game adds any).
    std::vector<IntPair> dressDataList;

    // The slot map. The first read makes it from dressDataList (a repeated slot keeps its
    // last pair); every later read gives the same map.
    Map& dressData();
    const Map& dressData() const;

    // Adds value i of the outfit text to slot i + 1; nothing for an empty text. Meant for
    // a new record: a slot the map already holds keeps its value. A piece that is not a
    // whole number stores -1 (empty) so the later pieces keep their slots. Both slips are
    // logged and give false.
    bool InitData(std::string_view outfit);
    // The same, but a value of 0 takes that slot's value in `defaults` (-1 when missing
    // there, logged).
    bool InitData(std::string_view outfit, const Map& defaults);
    // Empties the map and copies every entry of `source` in its order; nothing for none.
    void InitData(const Map* source);
    void InitData(const Map& source) { InitData(&source); }

    // Becomes equal to `other` (hair colour and slots) and shares nothing with it.
    void DeepCopy(const DressRoleData* other);
    void DeepCopy(const DressRoleData& other) { DeepCopy(&other); }
    // Copies only what the player may wear. Into an empty map: everything (DeepCopy).
    // Otherwise each of other's values that is a "dressup" piece goes to that piece's
    // slot, unless its UnlockType is not 0 and `ownedOrRented(id)` is false; skipped
    // pieces, empty values and skin colours leave the own slot as it is; the hair colour
    // is not copied. `ownedOrRented` is the wardrobe's test (owned or validly rented).
    void DeepCopyFoRent(const DressRoleData* other, const std::function<bool(int)>& ownedOrRented);

    bool operator==(const DressRoleData& o) const {
        return hairColorID == o.hairColorID && dressDataList == o.dressDataList &&
               dressData() == o.dressData();
    }

private:
    mutable std::optional<Map> _dressData;
};

// JSON form, in this order: "hairColorID" (text or null), "dressDataList" (array of
// {"k","v"}), "dressData" (object: slot as decimal text -> item, in the map's order).
template <class BasicJson>
void to_json(BasicJson& j, const DressRoleData& d) {
    j = BasicJson::object();
    if (d.hairColorID)
        j["hairColorID"] = *d.hairColorID;
    else
        j["hairColorID"] = nullptr;
    BasicJson list = BasicJson::array();
    for (const IntPair& p : d.dressDataList) list.push_back(p);
    j["dressDataList"] = std::move(list);
    BasicJson map = BasicJson::object();
    for (const auto& [slot, item] : d.dressData()) map[std::to_string(slot)] = item;
    j["dressData"] = std::move(map);
}

namespace dress_role_json {
// A slot written as decimal text, or none.
std::optional<int> SlotKey(std::string_view key);
}  // namespace dress_role_json

// Members are read in the text's order: "dressDataList" pairs are appended to the list;
// "dressData" reaches the map through dressData() (made from the list at that moment)
// and each member replaces its slot. Unknown members are ignored. A member of the wrong
// kind throws std::invalid_argument (nlohmann's own type errors pass through too).
template <class BasicJson>
void from_json(const BasicJson& j, DressRoleData& d) {
    if (!j.is_object()) throw std::invalid_argument("DressRoleData: an outfit is a JSON object");
    for (auto it = j.begin(); it != j.end(); ++it) {
        const auto& value = it.value();
        if (it.key() == "hairColorID") {
            if (value.is_null())
                d.hairColorID.reset();
            else if (value.is_string())
                d.hairColorID = value.template get<std::string>();
            else
                throw std::invalid_argument("DressRoleData: hairColorID is text or null");
        } else if (it.key() == "dressDataList") {
            if (value.is_null()) continue;
            if (!value.is_array())
                throw std::invalid_argument("DressRoleData: dressDataList is an array");
            for (const auto& p : value) d.dressDataList.push_back(p.template get<IntPair>());
        } else if (it.key() == "dressData") {
            if (value.is_null()) continue;
            if (!value.is_object())
                throw std::invalid_argument("DressRoleData: dressData is an object");
            auto& map = d.dressData();
            for (auto m = value.begin(); m != value.end(); ++m) {
                auto slot = dress_role_json::SlotKey(m.key());
                const auto& item = m.value();
                bool fits = item.is_number_unsigned()
                                ? item.template get<unsigned long long>() <= INT_MAX
                                : item.is_number_integer() &&
                                      item.template get<long long>() >= INT_MIN &&
                                      item.template get<long long>() <= INT_MAX;
                if (!slot || !fits)
                    throw std::invalid_argument(
                        "DressRoleData: dressData maps slot numbers to "
                        "whole numbers");
                map.insert_or_assign(*slot, item.template get<int>());
            }
        }
    }
}
