#pragma once
// The session state of the current live show: the two contestants' avatars and names, the
// backed side, the gifts sent this show, the result the race decided, the banner queue, and
// the highest show won (mirrored in the preference "LiveMaxLevel").
//
// Init runs at every show start and Clean when the stage goes; the result, the contestants
// and LiveMaxLevel outlive Clean. Main thread only.
#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "game/data/DressRoleData.h"
#include "game/live/GiftData.h"
#include "game/util/SingleTon.h"

class LiveManager : public SingleTon<LiveManager> {
public:
    static constexpr int kGiftCount = 5;  // gift ids 0 (the like) to 4
    static constexpr int kAvatarCount = 20;
    static constexpr const char* kMaxLevelKey = "LiveMaxLevel";

    // --- fields, in declaration order ---
    DressRoleData dressRoleData;  // a fresh outfit per show; nothing reads it
    // Gifts sent this show by gift id (entry 0 the likes); empty (none) after Clean.
    std::vector<int> giftList = std::vector<int>(kGiftCount, 0);
    int Reputation = 0;  // the comment stream's speed level; stays 0
    int HeadIconId = 0;
    int HeadIconId2 = 0;
    std::string HeadName;
    std::string HeadName2;
    int liveChoose = 1;  // the backed contestant: 1 left, 2 right
    bool isPlayerWin = true;
    bool isBarrage = true;      // the banner is free for the next gift
    bool isShowEffect = false;  // a full-screen gift effect is on screen
    int LiveMaxLevel = 1;
    std::deque<GiftData> giftDataQueue;

    // A new show: a fresh outfit, two different avatars 1 to 20 with random names, no
    // gifts sent, LiveMaxLevel from the store.
    void Init();
    // The stage is gone: no outfit, no gift counts, the left side, an empty queue.
    void Clean();

    void AddGiftData(const std::string& name, int headIconId, int id, int count, bool isPlayer);
    // The oldest entry, taken from the queue; none when it is empty.
    std::optional<GiftData> GetGiftData();
    // A win of a show above LiveMaxLevel raises it and stores it at once.
    void TryPersistLiveMaxLevel(int themeId);

    // Gifts of that id sent this show; 0 for an id past the list (or after Clean).
    int GiftCount(int id) const;
    // Counts gifts of that id as sent (a list emptied by Clean starts again at zeros).
    void AddGiftCount(int id, int count);

    // The Name of a uniformly drawn "RandomName" row; empty (logged) without rows.
    static std::string RandomName();
};
