#pragma once
// Where the photo studio hands over to the Moments feature, which comes later and sits
// above it: one slot per call (see game/nav/NavSlot.h), filled by that feature when it
// starts, and the few answers the studio asks of it. Until then a capture still works:
// the post count reads 0, the like score 0, and the hand-over calls log once and do nothing.
#include <functional>
#include <memory>

#include "game/data/MomentsRecords.h"
#include "game/nav/NavSlot.h"

namespace eng {
class Sprite;
}

namespace PhotoLinks {

using Record = MomentsRecords::MomentsData;

// The post composer opens with the record, the photo and the done action (MomentsAdd::SetShow).
extern NavSlot<std::shared_ptr<Record>, std::shared_ptr<eng::Sprite>, std::function<void()>>
    MomentsAddSetShow;
// The OOTD entry joins the player's posts (MomentsManager::AddPlayerOOTDMomentsData).
extern NavSlot<std::shared_ptr<Record>> AddPlayerOOTDMomentsData;
// The player's posts are stored (MomentsManager::SavePlayerMomentsData).
extern NavSlot<> SavePlayerMomentsData;
// The feed opens on a tab, with or without its entry animation (MomentsPanel2::SetShow).
extern NavSlot<int, bool> MomentsPanel2SetShow;

struct Answers {
    // The number of the player's own posts (MomentsManager's momentsDataList3).
    std::function<int()> ownPostCount;
    // The like score of a post (MomentsManager::GetLikeScore).
    std::function<int(const Record&)> likeScore;
    // The OOTD entry was made from the studio (OOTDRankManager::isOOTDPhotoFlag = true).
    std::function<void()> markOOTDPhoto;
};
// Emptied between worlds.
Answers& answers();

int OwnPostCount();
int LikeScore(const Record& record);

}  // namespace PhotoLinks
