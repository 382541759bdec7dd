#pragma once
// The player's whole progress, stored as one JSON text under "PersistentData"
// (JsonRecord's rules). Fields in declaration order, which is also the order of the JSON
// members; never reorder or rename them, stored records rely on it. The defaults are the
// values of a new record; PersistentDataManager::Init fills in what a loaded one lacks.
//
// Texts, nested records, lists and maps may be none (null in the text): texts are
// optionals, the rest shared pointers, so features can keep a map or record of the save
// and change it in place.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/data/CollectRecords.h"
#include "game/data/DressRoleData.h"
#include "game/data/GameStatistical.h"
#include "game/data/OOTDRankRecords.h"
#include "game/data/RankRecords.h"
#include "game/data/SignInDataManager.h"
#include "game/util/OrderedMap.h"

class PersistentDataJson {
public:
    using IntList = std::vector<int>;
    using IntMap = OrderedMap<int, int>;
    using ExpiryMap = OrderedMap<int, int64_t>;
    using LookList = std::vector<std::shared_ptr<DressRoleData>>;
    using RankBoards = OrderedMap<int, std::shared_ptr<RankRecords::RankListData>>;
    using OotdBoards = OrderedMap<int, std::shared_ptr<OOTDRankRecords::OOTDRankListData>>;
    using Collections = OrderedMap<int, std::shared_ptr<CollectRecords::CollectItemData>>;

    // The name a new player starts with; the settings screen changes it.
    static constexpr const char* kDefaultPlayerName = "Stylist";
    // The longest name kept, in characters: a display name fits a name tag, and the
    // settings' name field stops typing here.
    static constexpr int kMaxPlayerNameChars = 20;

    int version = 1;
    std::optional<std::string> lastLoginTime = std::string();  // UTC "yyyy-MM-dd"
    bool isDayChanged = false;
    std::optional<std::string> playerName = std::string(kDefaultPlayerName);
    int headIconId = 1;
    int level = 1;
    int liveStageId = 1;  // 1 to 30
    int diamond = -1;     // -1: not yet given the starting amount
    int trophy = -1;
    int pkPoint = 0;
    std::optional<std::string> signInFirstLoginDate = std::string();
    int signInCycleIndex = 0;
    int consecutiveLoginDays = 0;
    int maxConsecutiveLoginDays = 0;
    bool isConsecutiveLogin = false;
    std::shared_ptr<GameStatistical> gameStatistical;
    bool isRewardVip = false;
    std::shared_ptr<IntMap> LowProbabilityList = std::make_shared<IntMap>();
    std::shared_ptr<IntList> giftList = std::make_shared<IntList>();
    std::shared_ptr<IntList> signInDayIndices = std::make_shared<IntList>();
    std::shared_ptr<IntList> signInClaimedIndices = std::make_shared<IntList>();
    std::shared_ptr<SignInDataManager::RewardTaskData> rewardTaskData;
    std::shared_ptr<IntList> unlockNewDressIDList = std::make_shared<IntList>();
    std::shared_ptr<IntList> unlockDressIDList = std::make_shared<IntList>();
    std::shared_ptr<ExpiryMap> rentalDressExpireDict;  // piece id to expiry time stamp
    std::shared_ptr<DressRoleData> homeDressRoleDataJson;
    std::shared_ptr<LookList> dressRoleDataArray;  // an empty look slot is none
    std::shared_ptr<RankBoards> rankListDic;
    int ootdMomentsID = -1;
    std::shared_ptr<OotdBoards> ootdRankListDic;
    std::shared_ptr<Collections> collectItemDataList;
    std::optional<std::string> abTest = std::string();

    template <class Self, class Visit>
    static void Fields(Self& s, Visit& v) {
        v("version", s.version);
        v("lastLoginTime", s.lastLoginTime);
        v("isDayChanged", s.isDayChanged);
        v("playerName", s.playerName);
        v("headIconId", s.headIconId);
        v("level", s.level);
        v("liveStageId", s.liveStageId);
        v("diamond", s.diamond);
        v("trophy", s.trophy);
        v("pkPoint", s.pkPoint);
        v("signInFirstLoginDate", s.signInFirstLoginDate);
        v("signInCycleIndex", s.signInCycleIndex);
        v("consecutiveLoginDays", s.consecutiveLoginDays);
        v("maxConsecutiveLoginDays", s.maxConsecutiveLoginDays);
        v("isConsecutiveLogin", s.isConsecutiveLogin);
        v("gameStatistical", s.gameStatistical);
        v("isRewardVip", s.isRewardVip);
        v("LowProbabilityList", s.LowProbabilityList);
        v("giftList", s.giftList);
        v("signInDayIndices", s.signInDayIndices);
        v("signInClaimedIndices", s.signInClaimedIndices);
        v("rewardTaskData", s.rewardTaskData);
        v("unlockNewDressIDList", s.unlockNewDressIDList);
        v("unlockDressIDList", s.unlockDressIDList);
        v("rentalDressExpireDict", s.rentalDressExpireDict);
        v("homeDressRoleDataJson", s.homeDressRoleDataJson);
        v("dressRoleDataArray", s.dressRoleDataArray);
        v("rankListDic", s.rankListDic);
        v("ootdMomentsID", s.ootdMomentsID);
        v("ootdRankListDic", s.ootdRankListDic);
        v("collectItemDataList", s.collectItemDataList);
        v("abTest", s.abTest);
    }
};
