/*
 * Defines the slots that the header declares, each built with the name it logs while empty.
 */
#include "game/photo/PhotoLinks.h"

namespace PhotoLinks {

NavSlot<std::shared_ptr<Record>, std::shared_ptr<eng::Sprite>, std::function<void()>>
    MomentsAddSetShow{"Photo.MomentsAddSetShow"};
NavSlot<std::shared_ptr<Record>> AddPlayerOOTDMomentsData{"Photo.AddPlayerOOTDMomentsData"};
NavSlot<> SavePlayerMomentsData{"Photo.SavePlayerMomentsData"};
NavSlot<int, bool> MomentsPanel2SetShow{"Photo.MomentsPanel2SetShow"};

// A slot with a function type answers a value; the ones above just start an action.
NavSlot<int()> OwnPostCount{"Photo.OwnPostCount"};
NavSlot<int(const Record&)> LikeScore{"Photo.LikeScore"};
NavSlot<> MarkOOTDPhoto{"Photo.MarkOOTDPhoto"};

}  // namespace PhotoLinks
