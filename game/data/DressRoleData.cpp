/*
 * Builds, fills, copies and merges one outfit's slot map. All access goes through dressData(),
 * which makes the map on first use and then keeps it in the record. Both text readers share
 * ReadOutfit and differ only in the function that maps a parsed value to the stored one. DeepCopy
 * replaces the slots through InitData, while DeepCopyFoRent merges piece by piece, led by the
 * dress-up table and the caller's ownership test.
 */
#include "game/data/DressRoleData.h"

#include "engine/core/Format.h"
#include "engine/log/Log.h"
#include "game/data/OutfitText.h"
#include "game/tables/GlobalExcelData.h"
#include "game/tables/StringUtility.h"

namespace dress_role_json {
std::optional<int> SlotKey(std::string_view key) {
    // The empty test comes first because front() and back() need a character. A space at either
    // end is refused before ParseValue sees the key, so " 5" is no slot.
    if (key.empty() || key.front() == ' ' || key.back() == ' ') return std::nullopt;
    return OutfitText::ParseValue(key);
}
}  // namespace dress_role_json

namespace {

// Shared by both text readers; `valueOf` maps a parsed value to the one stored.
template <class F>
bool ReadOutfit(DressRoleData& role, std::string_view outfit, F valueOf) {
    // Returns before dressData() is called, so an empty text does not even build the map.
    if (outfit.empty()) return true;
    bool ok = true;
    auto& map = role.dressData();
    auto pieces = StringUtility::Split(outfit, OutfitText::kSeparator);
    for (size_t i = 0; i < pieces.size(); ++i) {
        const int slot = static_cast<int>(i) + 1;
        std::optional<int> value = OutfitText::ParseValue(pieces[i]);
        if (!value) {
            eng::Log::Error(eng::Format(
                "[DressRoleData] slot {0} of the outfit text is not a whole number: \"{1}\"", slot,
                pieces[i]));
            ok = false;
            value = -1;
        } else {
            // valueOf gets ok by reference, so it can fail the read and still supply a value to
            // store.
            value = valueOf(slot, *value, ok);
        }
        if (!map.try_emplace(slot, *value)) {
            eng::Log::Error(
                eng::Format("[DressRoleData] slot {0} is already set; the outfit "
                            "text is read into a new outfit only",
                            slot));
            ok = false;
        }
    }
    return ok;
}

}  // namespace

DressRoleData::Map& DressRoleData::dressData() {
    return const_cast<Map&>(static_cast<const DressRoleData&>(*this).dressData());
}

const DressRoleData::Map& DressRoleData::dressData() const {
    // Built once: pairs added to dressDataList after this no longer reach the map.
    if (!_dressData) {
        _dressData.emplace();
        for (const IntPair& p : dressDataList) _dressData->insert_or_assign(p.k, p.v);
    }
    return *_dressData;
}

bool DressRoleData::InitData(std::string_view outfit) {
    return ReadOutfit(*this, outfit, [](int, int value, bool&) { return value; });
}

bool DressRoleData::InitData(std::string_view outfit, const Map& defaults) {
    return ReadOutfit(*this, outfit, [&](int slot, int value, bool& ok) {
        // Only 0 asks for the default. With defaults holding 4012 for slot 3, a third piece of 0
        // stores 4012, while -1 is stored as it is.
        if (value != 0) return value;
        if (const int* d = defaults.Get(slot)) return *d;
        eng::Log::Error(
            eng::Format("[DressRoleData] slot {0} asks for its default, and there is none", slot));
        ok = false;
        return -1;
    });
}

void DressRoleData::InitData(const Map* source) {
    // Copying the map onto itself must stop here, since the clear below would empty the source
    // too.
    if (!source || source == &dressData()) return;
    auto& map = dressData();
    map.clear();
    map.reserve(source->size());
    for (const auto& [slot, item] : *source) map.insert_or_assign(slot, item);
}

void DressRoleData::DeepCopy(const DressRoleData* other) {
    if (!other || other == this) return;
    hairColorID = other->hairColorID;
    InitData(&other->dressData());
}

void DressRoleData::DeepCopyFoRent(const DressRoleData* other,
                                   const std::function<bool(int)>& ownedOrRented) {
    if (!other || other == this) return;
    if (dressData().empty()) {
        DeepCopy(other);
        return;
    }
    const DressUpExcelData* dressup = GlobalExcelData::dressupData.get();
    auto& map = dressData();
    for (const auto& [slot, item] : other->dressData()) {
        // Without the table every row is null, so the merge changes nothing.
        const DressUpExcelItem* row = dressup ? dressup->GetDressUpExcelItem(item) : nullptr;
        if (!row) continue;
        // An empty ownedOrRented counts as not owned; calling it would throw.
        if (row->UnlockType != 0 && !(ownedOrRented && ownedOrRented(item))) continue;
        // The target is the slot in the piece's table row, not the slot it had in the other
        // outfit.
        map.insert_or_assign(row->SlotID, item);
    }
}
