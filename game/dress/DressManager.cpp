/*
 * Keeps the outfit being edited as a map from slot to piece id, with -1 for an empty slot, and
 * sends a wear or take-off through the slot table's conflict and default columns. Ownership, new
 * marks and rentals are read and changed in the save record, while the wardrobe and sticker lists
 * point at config table rows. Init prepares the categories, InitDressExcelData fills the lists for
 * a mode, ApplyChange followed by KeepLastPermitted handles an edit, and Clean ends the session. A
 * second outfit follows the edited one without its locked pieces, and previewed_ tells which to
 * store.
 */
#include "game/dress/DressManager.h"

#include <algorithm>
#include <string_view>
#include <utility>

#include "engine/core/Format.h"
#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "game/data/CommonData.h"
#include "game/data/OutfitText.h"
#include "game/data/PersistentDataManager.h"
#include "game/services/GameServicesManager.h"
#include "game/tables/GlobalExcelData.h"
#include "game/tables/StringUtility.h"
#include "game/time/TimeTool.h"
#include "game/time/Timer.h"

namespace {

// The ids of a config cell ("_" or "#" between them); an empty cell gives none, and a
// piece that is not a whole number is logged and left out.
std::vector<int> CellIds(std::string_view cell, char separator, std::string_view what) {
    std::vector<int> ids;
    if (cell.empty()) return ids;
    for (std::string_view piece : StringUtility::Split(cell, separator)) {
        if (piece.empty()) continue;
        if (auto id = OutfitText::ParseValue(piece)) {
            ids.push_back(*id);
        } else {
            eng::Log::Warning(eng::Format("[DressManager] {0}: \"{1}\" is not an id", what, piece));
        }
    }
    return ids;
}

bool Contains(const std::vector<int>* list, int id) {
    return list && std::find(list->begin(), list->end(), id) != list->end();
}

// Whether one of the row's "_"-separated theme ids equals the theme, as decimal text.
bool NamesTheme(const DressUpExcelItem& row, int theme) {
    if (row.themeID.empty()) return false;
    const std::string wanted = std::to_string(theme);
    // Whole pieces are compared, not a part of the cell's text: theme 12 matches "3_12" but not
    // "112_3".
    for (std::string_view piece : StringUtility::Split(row.themeID, '_'))
        if (piece == wanted) return true;
    return false;
}

const DressUpExcelItem* DressRow(int id) {
    const auto* table = GlobalExcelData::dressupData.get();
    return table ? table->GetDressUpExcelItem(id) : nullptr;
}

const SlotExcelItem* SlotRow(int slot) {
    const auto* table = GlobalExcelData::slotData.get();
    return table ? table->GetSlotExcelItem(slot) : nullptr;
}

const ootdExcelItem* CurrentOotdRow() {
    const auto* table = GlobalExcelData::ootdData.get();
    return table ? table->GetootdExcelItem(DressLinks::ootdRankPhase()) : nullptr;
}

// An index from 0 to count - 1, so callers must not pass the size of an empty list. Without a
// running world it is 0, and a random choice takes the first entry.
int Draw(int count) {
    eng::World* world = eng::World::Current();
    return world ? world->random().Range(0, count) : 0;
}

PersistentDataJson& Record() {
    return PersistentDataManager::Instance()->Data();
}

int64_t Now() {
    return TimeTool::GetCurrentLocalTimeStamp();
}

}  // namespace

DressManager::~DressManager() {
    StopRentalSweep();
}

// --- ownership, new marks, rentals -------------------------------------------------------

bool DressManager::IsUnlockDress(int id) {
    return Contains(Record().unlockDressIDList.get(), id);
}

void DressManager::AddUnlockDress(int id, bool markNew) {
    // Stops a second unlock of the same id, which would store it twice and count it again for the
    // achievements.
    if (IsUnlockDress(id)) return;
    const DressUpExcelItem* row = DressRow(id);
    if (markNew && row) {
        // Skin colours share their ids (1 to 99) with the slot ids that light the slot
        // tabs, and a skin cell shows no new mark: only the skin tab gets one.
        if (id >= 100) AddUnlockNewDress(id);
        // Slot ids go into the same list as piece ids. Piece 1203 of slot 12 adds 1203 and 12,
        // while skin 7 adds only its slot, since a 7 would light the tab of slot 7.
        AddUnlockNewDress(row->SlotID);
    }
    auto& owned = Record().unlockDressIDList;
    if (!owned) owned = std::make_shared<PersistentDataJson::IntList>();
    owned->push_back(id);
    GameServicesManager::IncrementAchievements(kPiecesOwned, 1);
    if (!row) return;
    switch (row->SlotID) {
        case 10:
            GameServicesManager::IncrementAchievements(kSlot10Pieces, 1);
            break;
        case 18:
            GameServicesManager::IncrementAchievements(kSlot18Pieces, 1);
            break;
        case 12:
            GameServicesManager::IncrementAchievements(kSlot12Pieces, 1);
            break;
        default:
            break;
    }
}

void DressManager::AddUnlockNewDress(int id) {
    auto& marks = Record().unlockNewDressIDList;
    if (!marks) marks = std::make_shared<PersistentDataJson::IntList>();
    if (!Contains(marks.get(), id)) marks->push_back(id);
}

bool DressManager::IsUnlockNewDress(int id) {
    return Contains(Record().unlockNewDressIDList.get(), id);
}

void DressManager::RemoveUnlockNewDress(int id) {
    auto& marks = Record().unlockNewDressIDList;
    if (!marks) return;
    auto it = std::find(marks->begin(), marks->end(), id);
    if (it != marks->end()) marks->erase(it);
}

void DressManager::AddRentalDress(int id) {
    auto& rentals = Record().rentalDressExpireDict;
    if (!rentals) rentals = std::make_shared<PersistentDataJson::ExpiryMap>();
    // Renting again starts the full time anew and does not add to what is left: a rental made at
    // 100000 ends at 143200, and one renewed at 120000 ends at 163200.
    rentals->insert_or_assign(id, Now() + kRentalSeconds);
}

bool DressManager::IsRentalDressValid(int id) {
    int hours = 0;
    int minutes = 0;
    return GetRentalCountdown(id, hours, minutes);
}

// Besides telling the time left, this drops the rental from the record once its time is up.
// IsRentalDressValid, IsOwnedOrRented and IsDressPermitted can end up here too, so none of them
// may be called while walking over rentalDressExpireDict.
bool DressManager::GetRentalCountdown(int id, int& hours, int& minutes) {
    hours = 0;
    minutes = 0;
    auto& rentals = Record().rentalDressExpireDict;
    if (!rentals) return false;
    const int64_t* expiry = rentals->Get(id);
    if (!expiry) return false;
    const int64_t left = *expiry - Now();
    if (left <= 0) {
        rentals->erase(id);
        return false;
    }
    // With 5400 seconds left this gives 1 hour and 30 minutes. In the last minute both are 0
    // although the rental is still valid, so callers must go by the return value.
    hours = static_cast<int>(left / 3600);
    minutes = static_cast<int>(left % 3600 / 60);
    return true;
}

bool DressManager::GetRentalCountdown(int id) {
    return IsRentalDressValid(id);
}

void DressManager::RemoveExpiredRentals() {
    auto& rentals = Record().rentalDressExpireDict;
    if (!rentals) return;
    const int64_t now = Now();
    std::vector<int> expired;
    for (const auto& [id, expiry] : *rentals)
        if (expiry <= now) expired.push_back(id);
    for (int id : expired) rentals->erase(id);
}

bool DressManager::IsOwnedOrRented(int id) {
    return IsUnlockDress(id) || IsRentalDressValid(id);
}

bool DressManager::IsDressPermitted(int id) {
    const DressUpExcelItem* row = DressRow(id);
    // While the dressup table is not loaded no id has a row, and every id is permitted. The test
    // reads UnlockType whatever column GetShowUnlockType picks, so the remote switch changes the
    // marks and not what may be worn.
    return !row || row->UnlockType == kFree || IsOwnedOrRented(id);
}

int DressManager::GetShowUnlockType(const DressUpExcelItem& row) {
    const std::optional<std::string>& column = CommonData::Instance()->dressupAD;
    if (column == "A") return row.UnlockType;
    if (column == "B") return row.UnlockType2;
    return row.UnlockType3;
}

// --- the edited outfit -------------------------------------------------------------------

void DressManager::Init() {
    bigTypeConflictList.clear();
    if (const auto* slots = GlobalExcelData::slotData.get()) {
        for (const SlotExcelItem& row : slots->items) {
            // Row order matters: for the main types 1, 1, 2, 4, 3 the first three rows fill
            // categories 1 and 2, the 4 is refused because only two are known, and the 3 then
            // opens category 3.
            const int k = row.mainType;
            const int known = static_cast<int>(bigTypeConflictList.size());
            // Categories are numbered from 1 without gaps, as the slot table meets
            // them; a slot that would open a gap has no tab to go to.
            if (k == known + 1) {
                bigTypeConflictList.emplace_back();
            } else if (k < 1 || k > known) {
                eng::Log::Error(eng::Format(
                    "[DressManager] slot {0}: category {1} does not follow categories 1 to {2}; "
                    "the slot gets no category tab",
                    row.id, k, known));
                continue;
            }
            bigTypeConflictList[static_cast<size_t>(k - 1)].push_back(row.id);
        }
    }
    InitDressRoleData();
}

void DressManager::InitDressRoleData() {
    dressRoleData = DressRoleData();
    auto& map = dressRoleData.dressData();
    map.reserve(kSlotCount);
    for (int slot = 1; slot <= kSlotCount; ++slot) map.insert_or_assign(slot, -1);
}

int DressManager::DressIdIn(const DressRoleData& outfit, int slot) {
    const int* value = outfit.dressData().Get(slot);
    return value ? *value : -1;
}

int DressManager::GetDressID(int slot) const {
    return DressIdIn(dressRoleData, slot);
}

// A plain write: no conflict is resolved, no default comes back, the doll is not told and the last
// permitted outfit is not touched. Callers dress the doll themselves and finish with
// SetLastPermitted.
void DressManager::PutDressID(int slot, int value) {
    dressRoleData.dressData().insert_or_assign(slot, value);
}

// Scores the last permitted outfit and not the edited one, so a previewed piece earns nothing
// here. An empty slot, a missing row or no permitted outfit gives 0; kinds other than free and
// reward, such as gems and trophy, get ScoreDiamond.
int DressManager::GetRentalScore(int slot) const {
    if (!rentalDressRoleData) return 0;
    const int id = DressIdIn(*rentalDressRoleData, slot);
    if (id == -1) return 0;
    const SlotExcelItem* slotRow = SlotRow(slot);
    const DressUpExcelItem* row = DressRow(id);
    if (!slotRow || !row) return 0;
    switch (row->UnlockType) {
        case kFree:
            return slotRow->ScoreFree;
        case kReward:
            return slotRow->ScoreAD;
        default:
            return slotRow->ScoreDiamond;
    }
}

void DressManager::TakeOffCallBack(int slot, IDressDoll* doll) {
    TakeOffCallBack(slot, doll, dressRoleData);
}

void DressManager::TakeOffCallBack(int slot, IDressDoll* doll, DressRoleData& outfit) {
    const SlotExcelItem* slotRow = SlotRow(slot);
    if (!slotRow) return;
    for (int id : CellIds(slotRow->DefaultItem, '_', "default pieces")) {
        const DressUpExcelItem* row = DressRow(id);
        if (!row) {
            eng::Log::Warning(eng::Format(
                "[DressManager] slot {0}: default piece {1} has no dressup row", slot, id));
            continue;
        }
        // A default piece may belong to another slot than the one being refilled, and a slot that
        // is already filled keeps what it has. The slot being refilled must therefore be at -1
        // before the call.
        if (DressIdIn(outfit, row->SlotID) != -1) continue;
        outfit.dressData().insert_or_assign(row->SlotID, id);
        if (doll) doll->WearOn(std::to_string(id), false);
    }
}

void DressManager::WearOnForConflict(int slot, IDressDoll* doll) {
    WearOnForConflict(slot, doll, dressRoleData);
}

void DressManager::WearOnForConflict(int slot, IDressDoll* doll, DressRoleData& outfit) {
    const SlotExcelItem* slotRow = SlotRow(slot);
    if (!slotRow) return;
    for (int other : CellIds(slotRow->Conflict, '_', "slots pushed out")) {
        const int id = DressIdIn(outfit, other);
        if (id == -1) continue;
        outfit.dressData().insert_or_assign(other, -1);
        if (doll) doll->TakeOff(std::to_string(id), true);
    }
}

void DressManager::WearOnDetection(IDressDoll* doll) {
    WearOnDetection(doll, dressRoleData);
}

void DressManager::WearOnDetection(IDressDoll* doll, DressRoleData& outfit) {
    for (int slot : DefaultRefillSlots)
        if (DressIdIn(outfit, slot) == -1) TakeOffCallBack(slot, doll, outfit);
    if (DressIdIn(outfit, 5) != -1) return;
    // A dress (slot 5) stands for top and bottom: without one both come back, each read
    // before either is refilled, since slot 3's defaults may fill slot 4 as well.
    const bool topEmpty = DressIdIn(outfit, 3) == -1;
    const bool bottomEmpty = DressIdIn(outfit, 4) == -1;
    if (topEmpty) TakeOffCallBack(3, doll, outfit);
    // Slot 4 may have been filled by slot 3's defaults just now. Its own list is still walked, so
    // default pieces it names for other empty slots come back too, while slot 4 keeps its piece.
    if (bottomEmpty) TakeOffCallBack(4, doll, outfit);
}

// Draws one template row, then one free and active piece for each slot it names. Slots it does not
// name keep their value, so the caller empties the outfit first. Neither conflicts nor defaults
// are worked out: the template's slot list decides which slots go together.
void DressManager::RandomForDress() {
    const auto* templates = GlobalExcelData::randomData.get();
    const auto* dressup = GlobalExcelData::dressupData.get();
    if (!templates || templates->items.empty() || !dressup) return;
    const auto& pick =
        templates->items[static_cast<size_t>(Draw(static_cast<int>(templates->items.size())))];

    OrderedMap<int, std::vector<int>> freeBySlot;
    for (const DressUpExcelItem& row : dressup->items)
        if (row.UnlockType == kFree && row.isActive) freeBySlot[row.SlotID].push_back(row.id);

    for (int slot : CellIds(pick.randomWear, '#', "random outfit slots")) {
        if (slot == -1) continue;
        const std::vector<int>* pieces = freeBySlot.Get(slot);
        if (!pieces || pieces->empty()) continue;
        PutDressID(slot, (*pieces)[static_cast<size_t>(Draw(static_cast<int>(pieces->size())))]);
    }
}

// Conflicts are cleared before the piece goes in, and the refill check comes last because a
// conflict may have emptied a slot that must not stay empty. For a take-off the slot is set to -1
// first, since TakeOffCallBack fills only empty slots.
void DressManager::ApplyChange(DressRoleData& outfit, int id, bool worn, IDressDoll* doll) {
    if (id < 100) {
        outfit.dressData().insert_or_assign(1, id);
        return;
    }
    const DressUpExcelItem* row = DressRow(id);
    if (!row) return;
    const int slot = row->SlotID;
    // For slots 18 and 19 only the map changes: no conflict, no refill and no doll call, so the
    // caller has to move the doll's layer.
    const bool ownLayer = slot == 18 || slot == 19;
    if (worn) {
        if (!ownLayer) WearOnForConflict(slot, doll, outfit);
        outfit.dressData().insert_or_assign(slot, id);
        if (ownLayer) return;
        if (doll) doll->WearOn(std::to_string(id), true);
        WearOnDetection(doll, outfit);
    } else {
        outfit.dressData().insert_or_assign(slot, -1);
        if (ownLayer) return;
        if (doll) doll->TakeOff(std::to_string(id), true);
        TakeOffCallBack(slot, doll, outfit);
    }
}

// Needs the change to be in the edited outfit already, since it copies or compares that outfit.
void DressManager::KeepLastPermitted(int id, bool worn) {
    if (!IsDressPermitted(id)) {
        previewed_ = true;
        return;
    }
    if (!previewed_ || !rentalDressRoleData) {
        SetLastPermitted();
        return;
    }
    // A preview's changes are still in the edited outfit: the same change on the last
    // permitted outfit keeps it without them.
    ApplyChange(*rentalDressRoleData, id, worn, nullptr);
    // Say slot 6 held permitted piece 601 and locked 650 is previewed there. Wearing permitted 701
    // in slot 7 reaches both outfits, which still differ in slot 6. Wearing permitted 602 in slot
    // 6 then makes them equal and ends the preview, unless a conflict or default has left another
    // difference.
    if (rentalDressRoleData->dressData() == dressRoleData.dressData()) previewed_ = false;
}

void DressManager::SetLastPermitted() {
    rentalDressRoleData.emplace();
    rentalDressRoleData->DeepCopy(dressRoleData);
    previewed_ = false;
}

DressRoleData DressManager::GetPermittedOutfit() {
    // A preview may have pushed permitted pieces out of other slots. GetPermittedCopy skips empty
    // slots and could not bring those back, so the last permitted outfit is the source then.
    if (previewed_ && rentalDressRoleData) return GetPermittedCopy(*rentalDressRoleData);
    return GetPermittedCopy(dressRoleData);
}

DressRoleData DressManager::GetPermittedCopy(const DressRoleData& outfit) {
    DressRoleData copy;
    copy.DeepCopy(outfit);
    auto& map = copy.dressData();
    for (auto& [slot, id] : map) {
        if (id == -1 || IsDressPermitted(id)) continue;
        // The fallback is tested too, because a rental in it may have run out since it was taken.
        // A locked 650 becomes 601 while 601 may be worn, and -1 otherwise. When the outfit passed
        // in is the last permitted one, the fallback is the same id and the slot is emptied.
        const int fallback = rentalDressRoleData ? DressIdIn(*rentalDressRoleData, slot) : -1;
        id = fallback != -1 && IsDressPermitted(fallback) ? fallback : -1;
    }
    WearOnDetection(nullptr, copy);
    return copy;
}

// --- wardrobe and sticker lists ----------------------------------------------------------

void DressManager::InitDressExcelData(int mode) {
    slotDressLists.clear();
    const auto* dressup = GlobalExcelData::dressupData.get();
    if (!dressup) return;
    auto add = [this](const DressUpExcelItem& row) { slotDressLists[row.SlotID].push_back(&row); };
    bool sweep = true;

    if (mode == 1 || mode == 5) {
        const int theme = DressLinks::duelThemeId();
        for (const DressUpExcelItem& row : dressup->items)
            if (NamesTheme(row, theme)) add(row);
        for (const DressUpExcelItem& row : dressup->items)
            if (!NamesTheme(row, theme)) add(row);
    } else if (mode == 2) {
        const auto* themes = GlobalExcelData::eventThemeData.get();
        const int theme = DressLinks::duelThemeId();
        const EventThemeExcelItem* themeRow =
            themes ? themes->GetEventThemeExcelItem(theme) : nullptr;
        if (!themeRow) {
            eng::Log::Warning(eng::Format(
                "[DressManager] event theme {0} has no row; the wardrobe lists nothing", theme));
        } else {
            for (int id : CellIds(themeRow->showItem, '#', "event theme pieces"))
                if (const DressUpExcelItem* row = dressup->GetDressUpExcelItem(id)) add(*row);
        }
    } else if (mode == 6) {
        const ootdExcelItem* topic = CurrentOotdRow();
        if (topic) {
            const std::vector<int> commended = CellIds(topic->commendDress, '#', "OOTD pieces");
            for (const DressUpExcelItem& row : dressup->items)
                if (Contains(&commended, row.id)) add(row);
            for (const DressUpExcelItem& row : dressup->items)
                if (!Contains(&commended, row.id)) add(row);
        } else {
            for (const DressUpExcelItem& row : dressup->items) add(row);
            sweep = false;
        }
    } else {
        for (const DressUpExcelItem& row : dressup->items) add(row);
    }
    if (sweep) StartRentalSweep();
}

const DressManager::DressList& DressManager::GetDressExcelList(int slot) const {
    static const DressList none;
    const DressList* list = slotDressLists.Get(slot);
    return list ? *list : none;
}

// Draws from the list of the current mode, so InitDressExcelData must have run. Class 0 means
// free, 1 means reward, -1 means every other kind, and a value such as 2 matches nothing and gives
// -1.
int DressManager::GetRandomDressBySlotID(int slot, int unlockClass) {
    const DressList* list = slotDressLists.Get(slot);
    if (!list) return -1;
    std::vector<int> fitting;
    for (const DressUpExcelItem* row : *list) {
        const int kind = row->UnlockType;
        const bool fits = unlockClass == kFree     ? kind == kFree
                          : unlockClass == kReward ? kind == kReward
                          : unlockClass == -1      ? kind != kFree && kind != kReward
                                                   : false;
        if (fits) fitting.push_back(row->id);
    }
    if (fitting.empty()) return -1;
    return fitting[static_cast<size_t>(Draw(static_cast<int>(fitting.size())))];
}

bool DressManager::TryGetDressLikeState(const DressUpExcelItem& row, bool& liked) const {
    liked = false;
    if (panelType == 6) {
        const ootdExcelItem* topic = CurrentOotdRow();
        if (!topic) return false;
        const std::vector<int> commended = CellIds(topic->commendDress, '#', "OOTD pieces");
        liked = Contains(&commended, row.id);
    } else if (panelType == 1) {
        liked = NamesTheme(row, DressLinks::duelThemeId());
    }
    return true;
}

// Empties the edited outfit too, so anything to be stored must be copied before.
// bigTypeConflictList stays, because only Init builds it.
void DressManager::Clean() {
    slotDressLists.clear();
    stickerLists.clear();
    rentalDressRoleData.reset();
    previewed_ = false;
    StopRentalSweep();
    InitDressRoleData();
}

void DressManager::InitPhotoData() {
    const auto* stickers = GlobalExcelData::stickerData.get();
    if (!stickers) return;
    // Appends to what is there, so CleanPhoto or Clean must run between two fills or stickers
    // would be listed twice.
    for (const stickerExcelItem& row : stickers->items)
        stickerLists[row.stickerType].push_back(&row);
}

void DressManager::InitOOTDPhotoData() {
    const auto* stickers = GlobalExcelData::stickerData.get();
    if (!stickers) return;
    std::vector<int> noted;
    if (const ootdExcelItem* topic = CurrentOotdRow()) {
        noted = CellIds(topic->commendSticker, '#', "OOTD stickers");
        for (int id : noted)
            if (const stickerExcelItem* row = stickers->GetstickerExcelItem(id))
                stickerLists[row->stickerType].push_back(row);
    }
    for (const stickerExcelItem& row : stickers->items)
        if (!Contains(&noted, row.id)) stickerLists[row.stickerType].push_back(&row);
}

const DressManager::StickerList& DressManager::GetPhotoDressExcelList(int stickerType) const {
    static const StickerList none;
    const StickerList* list = stickerLists.Get(stickerType);
    return list ? *list : none;
}

void DressManager::CleanPhoto() {
    stickerLists.clear();
}

DressManager::DressList DressManager::CreateShuffledDressupItemsCopy() {
    DressList copy;
    if (const auto* dressup = GlobalExcelData::dressupData.get())
        for (const DressUpExcelItem& row : dressup->items) copy.push_back(&row);
    // Walking down from the end, each entry is swapped with one at or before it, chosen from 0 to
    // i. That gives every order the same chance when the draw is even. Only the pointers move; the
    // table keeps its order.
    for (int i = static_cast<int>(copy.size()) - 1; i >= 1; --i)
        std::swap(copy[static_cast<size_t>(i)], copy[static_cast<size_t>(Draw(i + 1))]);
    return copy;
}

// --- the rental sweep --------------------------------------------------------------------

void DressManager::StartRentalSweep() {
    // A second opening without a close in between keeps one sweep, not two.
    StopRentalSweep();
    Timer::SetInterval(1, Action::Bind(this, &DressManager::RemoveExpiredRentals), false, 0);
    sweeping_ = true;
}

void DressManager::StopRentalSweep() {
    if (!sweeping_) return;
    // The action is built anew and must name the same object and method as in StartRentalSweep for
    // the timer to be found.
    Timer::ClearTimer(Action::Bind(this, &DressManager::RemoveExpiredRentals));
    sweeping_ = false;
}
