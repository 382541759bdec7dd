#pragma once
// Where the photo studio hands over to the Moments feature, which comes later and sits
// above it: one slot per call (see game/nav/NavSlot.h), filled in app/FeatureLinks.cpp when
// that feature lands. Until then a capture still works: the post count and the like score
// answer 0, and each empty slot logs its name once.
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

// The number of the player's own posts (MomentsManager's momentsDataList3).
extern NavSlot<int()> OwnPostCount;
// The like score of a post (MomentsManager::GetLikeScore).
extern NavSlot<int(const Record&)> LikeScore;
// The OOTD entry was made from the studio (OOTDRankManager::isOOTDPhotoFlag = true).
extern NavSlot<> MarkOOTDPhoto;

}  // namespace PhotoLinks
