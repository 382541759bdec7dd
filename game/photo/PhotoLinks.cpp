#include "game/photo/PhotoLinks.h"

#include "engine/core/StaticReset.h"

namespace PhotoLinks {

NavSlot<std::shared_ptr<Record>, std::shared_ptr<eng::Sprite>, std::function<void()>>
    MomentsAddSetShow{"MomentsAddSetShow"};
NavSlot<std::shared_ptr<Record>> AddPlayerOOTDMomentsData{"AddPlayerOOTDMomentsData"};
NavSlot<> SavePlayerMomentsData{"SavePlayerMomentsData"};
NavSlot<int, bool> MomentsPanel2SetShow{"MomentsPanel2SetShow"};

Answers& answers() {
    static Answers a;
    static const bool reset = (eng::StaticReset::Register([] { a = Answers{}; }), true);
    (void)reset;
    return a;
}

int OwnPostCount() {
    return answers().ownPostCount ? answers().ownPostCount() : 0;
}

int LikeScore(const Record& record) {
    return answers().likeScore ? answers().likeScore(record) : 0;
}

}  // namespace PhotoLinks
