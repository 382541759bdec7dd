/*
 * Keeps the state of a live show: both contestants' avatars and names, the gift tallies, a queue
 * of gift records and the highest level reached. Init draws the contestants, zeroes the tallies
 * and loads the stored level, but leaves the queue, the choice and the reputation to Clean.
 * Tallies and queue are independent: adding to one does not change the other.
 */
#include "game/live/LiveManager.h"

#include <charconv>
#include <climits>

#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "game/resources/EaseUse.h"
#include "game/tables/GlobalExcelData.h"

namespace {

// The upper bound is exclusive, so a row count can be passed as max. With no current world the
// result is min.
int Draw(int min, int max) {
    eng::World* world = eng::World::Current();
    return world ? world->random().Range(min, max) : min;
}

// The stored LiveMaxLevel: a decimal text; anything else, or below 2, reads as 1.
int StoredMaxLevel() {
    const std::string text = EaseUse::GetPrefsData(LiveManager::kMaxLevelKey, "1");
    int level = 1;
    auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), level);
    // The whole text must be consumed: "12a" parses as 12 but stops early, so it reads as 1.
    if (text.empty() || ec != std::errc() || ptr != text.data() + text.size()) {
        eng::Log::Warning(std::string("[LiveManager] unreadable \"") + LiveManager::kMaxLevelKey +
                          "\": \"" + text + "\"; reading 1");
        return 1;
    }
    return level < 2 ? 1 : level;
}

}  // namespace

std::string LiveManager::RandomName() {
    const auto* names = GlobalExcelData::randomNameData.get();
    if (!names || names->items.empty()) {
        eng::Log::Error("[LiveManager] the RandomName table has no rows; the name stays empty");
        return {};
    }
    return names->items[static_cast<size_t>(Draw(0, static_cast<int>(names->items.size())))].Name;
}

void LiveManager::Init() {
    dressRoleData = DressRoleData();
    HeadIconId = Draw(1, kAvatarCount + 1);
    HeadName = RandomName();
    // 1 to 19, shifted past the first avatar: the two always differ.
    HeadIconId2 = Draw(1, kAvatarCount);
    // With a first avatar of 5, a draw of 4 stays 4, while 5 becomes 6 and 19 becomes 20.
    if (HeadIconId2 >= HeadIconId) ++HeadIconId2;
    HeadName2 = RandomName();
    giftList.assign(kGiftCount, 0);
    LiveMaxLevel = StoredMaxLevel();
}

// LiveMaxLevel and the drawn avatars and names survive this.
void LiveManager::Clean() {
    dressRoleData = DressRoleData();
    giftList.clear();
    liveChoose = 1;
    Reputation = 0;
    giftDataQueue.clear();
}

void LiveManager::AddGiftData(const std::string& name, int headIconId, int id, int count,
                              bool isPlayer) {
    giftDataQueue.push_back(GiftData{name, headIconId, id, count, isPlayer});
}

std::optional<GiftData> LiveManager::GetGiftData() {
    if (giftDataQueue.empty()) return std::nullopt;
    // Moved out before the pop, which destroys the front element.
    GiftData oldest = std::move(giftDataQueue.front());
    giftDataQueue.pop_front();
    return oldest;
}

void LiveManager::TryPersistLiveMaxLevel(int themeId) {
    // The level only rises here: at 3, a theme of 3 writes nothing and 5 stores "5".
    if (themeId <= LiveMaxLevel) return;
    LiveMaxLevel = themeId;
    EaseUse::SetPrefsData(kMaxLevelKey, std::to_string(themeId));
}

int LiveManager::GiftCount(int id) const {
    // After Clean the list is empty, so every id counts 0.
    if (id < 0 || static_cast<size_t>(id) >= giftList.size()) return 0;
    return giftList[static_cast<size_t>(id)];
}

void LiveManager::AddGiftCount(int id, int count) {
    if (id < 0 || id >= kGiftCount) return;
    // Regrows a list emptied by Clean, so the index below is valid.
    if (giftList.size() < static_cast<size_t>(kGiftCount))
        giftList.resize(static_cast<size_t>(kGiftCount), 0);
    int& n = giftList[static_cast<size_t>(id)];
    // Summed in the wider type, so INT_MAX plus 1 clamps to INT_MAX instead of overflowing.
    const long long sum = static_cast<long long>(n) + count;
    n = sum > INT_MAX ? INT_MAX : sum < INT_MIN ? INT_MIN : static_cast<int>(sum);
}
