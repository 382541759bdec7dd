#pragma once
// The outfit being edited and every rule of the wardrobe: owned, new and rented pieces,
// the lists each slot shows in the dress-up screen's current mode, the pieces a slot
// pushes out, the defaults of slots that must never stay empty, the random outfit and
// the photo studio's sticker lists.
//
// It keeps no storage of its own: ownership, new marks and rentals live in the save
// record and are changed in place; callers save. Main thread only; the rental sweep is
// a Timer task, so it never runs inside another call.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "game/data/DressRoleData.h"
#include "game/dress/DressLinks.h"
#include "game/util/OrderedMap.h"
#include "game/util/SingleTon.h"

struct DressUpExcelItem;
struct stickerExcelItem;

class DressManager : public SingleTon<DressManager> {
public:
    using DressList = std::vector<const DressUpExcelItem*>;
    using StickerList = std::vector<const stickerExcelItem*>;

    static constexpr int kSlotCount = 26;
    static constexpr int kRentalSeconds = 43200;  // 12 hours
    // Unlock kinds of the dressup columns.
    static constexpr int kFree = 0;
    static constexpr int kReward = 1;
    static constexpr int kGems = 2;
    static constexpr int kTrophy = 3;
    // Achievement roles (content/settings/achievements.json): every owned piece counts
    // for the first, pieces of slots 10, 12 and 18 for their own as well.
    static constexpr const char* kPiecesOwned = "piecesOwned";
    static constexpr const char* kSlot10Pieces = "slot10Pieces";
    static constexpr const char* kSlot12Pieces = "slot12Pieces";
    static constexpr const char* kSlot18Pieces = "slot18Pieces";

    // --- fields, in declaration order ---
    OrderedMap<int, DressList> slotDressLists;          // the wardrobe per slot for the mode
    OrderedMap<int, StickerList> stickerLists;          // the photo studio's lists per type
    std::vector<std::vector<int>> bigTypeConflictList;  // entry k - 1: slots of mainType k
    DressRoleData dressRoleData;                        // the outfit being edited
    int panelType = 0;                                  // the dress-up screen's mode
    static constexpr int DefaultRefillSlots[] = {2, 24, 23, 26, 21, 22, 25};
    // The last permitted outfit: the edited outfit after the last change that put on or
    // took off no locked piece; none while the dress-up screen is closed.
    std::optional<DressRoleData> rentalDressRoleData;

    DressManager() = default;
    ~DressManager();
    DressManager(const DressManager&) = delete;
    DressManager& operator=(const DressManager&) = delete;

    // --- ownership, new marks, rentals (on the save record; nothing here saves) ---
    bool IsUnlockDress(int id);
    void AddUnlockDress(int id, bool markNew);
    void AddUnlockNewDress(int id);
    bool IsUnlockNewDress(int id);
    void RemoveUnlockNewDress(int id);
    void AddRentalDress(int id);
    bool IsRentalDressValid(int id);
    bool GetRentalCountdown(int id, int& hours, int& minutes);
    bool GetRentalCountdown(int id);
    void RemoveExpiredRentals();

    // Owned or validly rented (the test DressRoleData::DeepCopyFoRent takes).
    bool IsOwnedOrRented(int id);
    // Whether putting the piece on is a permitted change rather than a preview: free by
    // UnlockType, owned or validly rented. An id without a dressup row is not a piece
    // and is permitted.
    bool IsDressPermitted(int id);
    // The unlock column the wardrobe's marks read (frame, reward and gem buttons), chosen
    // by the remote switch "dressupAD": "A" UnlockType, "B" UnlockType2, else UnlockType3.
    static int GetShowUnlockType(const DressUpExcelItem& row);

    // --- the edited outfit ---
    void Init();
    void InitDressRoleData();
    int GetDressID(int slot) const;
    void PutDressID(int slot, int value);
    int GetRentalScore(int slot) const;
    void TakeOffCallBack(int slot, IDressDoll* doll);
    void WearOnForConflict(int slot, IDressDoll* doll);
    void WearOnForConflict(int slot, IDressDoll* doll, DressRoleData& outfit);
    void WearOnDetection(IDressDoll* doll);
    void RandomForDress();
    // One change of an outfit by the wardrobe rules: a piece put on (its slot's conflicts
    // taken off, the never-empty slots refilled) or taken off (the slot's defaults back);
    // a skin colour (below 100) fills slot 1. The doll, when given, follows; the pieces of
    // slots 18 and 19, which have layers of their own, and the skin are the caller's.
    void ApplyChange(DressRoleData& outfit, int id, bool worn, IDressDoll* doll);
    // After a change of the edited outfit (a wear, a take-off, a purchase or a rental):
    // a change of a piece the player may wear reaches the last permitted outfit as well,
    // a locked piece's change is a preview and does not.
    void KeepLastPermitted(int id, bool worn);
    // The last permitted outfit becomes a copy of the edited outfit.
    void SetLastPermitted();
    // The edited outfit fit to be stored: while a preview's changes are in it, the last
    // permitted outfit (what the player could wear before the preview plus every permitted
    // change since), else the edited outfit; either through GetPermittedCopy.
    DressRoleData GetPermittedOutfit();
    // A copy of `outfit` fit to be stored (the home outfit, a saved look, the duel
    // outfit, the photo studio's outfit): each piece the player may not wear takes the
    // last permitted outfit's value for its slot, or empties the slot when that one may
    // not be worn either; then the never-empty slots are refilled.
    DressRoleData GetPermittedCopy(const DressRoleData& outfit);

    // --- wardrobe and sticker lists ---
    void InitDressExcelData(int mode);
    const DressList& GetDressExcelList(int slot) const;
    int GetRandomDressBySlotID(int slot, int unlockClass);
    bool TryGetDressLikeState(const DressUpExcelItem& row, bool& liked) const;
    void Clean();
    void InitPhotoData();
    void InitOOTDPhotoData();
    const StickerList& GetPhotoDressExcelList(int stickerType) const;
    void CleanPhoto();
    DressList CreateShuffledDressupItemsCopy();

private:
    static int DressIdIn(const DressRoleData& outfit, int slot);
    void TakeOffCallBack(int slot, IDressDoll* doll, DressRoleData& outfit);
    void WearOnDetection(IDressDoll* doll, DressRoleData& outfit);
    void StartRentalSweep();
    void StopRentalSweep();
    bool sweeping_ = false;
    // The edited outfit holds changes of a preview that the last permitted one lacks.
    bool previewed_ = false;
};
