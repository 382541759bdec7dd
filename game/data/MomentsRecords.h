#pragma once
// The Moments feed's records: a post with its photo layout, the post's header, one placed
// element and one like notification. They are stored as JSON by field name (JsonRecord); a
// new record sets nothing, so numbers are 0 and the rest is none. The feed's manager
// derives from MomentsRecords, so the feature names them MomentsRecords::MomentsData.
#include <memory>
#include <optional>
#include <string>
#include <vector>

struct MomentsRecords {
    // The post's header: author, likes, tags and times.
    struct MomentsInfo {
        bool isPlayer = false;
        bool isLike = false;
        int likeCount = 0;
        int likeCountMax = 0;
        int headIconId = 0;
        std::optional<std::string> headName;
        std::optional<std::string> tagPath;  // tag ids joined by "#"
        int startTime = 0;                   // Unix seconds of the UTC clock
        int likeAddFlag = 0;
        std::shared_ptr<std::vector<int>> likeCounts;

        // Every field, with a list of its own: a copy's accrual never draws into the source.
        std::shared_ptr<MomentsInfo> DeepCopy() const {
            auto copy = std::make_shared<MomentsInfo>(*this);
            if (likeCounts) copy->likeCounts = std::make_shared<std::vector<int>>(*likeCounts);
            return copy;
        }

        template <class Self, class Visit>
        static void Fields(Self& s, Visit& v) {
            v("isPlayer", s.isPlayer);
            v("isLike", s.isLike);
            v("likeCount", s.likeCount);
            v("likeCountMax", s.likeCountMax);
            v("headIconId", s.headIconId);
            v("headName", s.headName);
            v("tagPath", s.tagPath);
            v("startTime", s.startTime);
            v("likeAddFlag", s.likeAddFlag);
            v("likeCounts", s.likeCounts);
        }
    };

    // One placed element of the photo: a sticker, or the doll (id 0).
    struct MomentsMoveData {
        int index = 0;
        int id = 0;
        std::optional<std::string> pos;  // "x#y", both times 100
        int scale = 0;                   // x scale times 100, negative when mirrored

        std::shared_ptr<MomentsMoveData> DeepCopy() const {
            return std::make_shared<MomentsMoveData>(*this);
        }

        template <class Self, class Visit>
        static void Fields(Self& s, Visit& v) {
            v("index", s.index);
            v("id", s.id);
            v("pos", s.pos);
            v("scale", s.scale);
        }
    };

    // A post and its photo layout.
    struct MomentsData {
        int id = 0;
        int sizePath = 0;  // 0 square, 1 upright, 2 wide
        int bgPath = 0;
        int posePath = 0;
        std::optional<std::string> dressPath;  // the outfit text
        std::shared_ptr<MomentsInfo> momentsInfo;
        std::shared_ptr<std::vector<std::shared_ptr<MomentsMoveData>>> moveDataList;

        // A new post: the same numbers and outfit, a copy of the header and of each
        // element; a missing element list stays missing.
        std::shared_ptr<MomentsData> DeepCopy() const {
            auto copy = std::make_shared<MomentsData>();
            copy->id = id;
            copy->sizePath = sizePath;
            copy->bgPath = bgPath;
            copy->posePath = posePath;
            copy->dressPath = dressPath;
            if (momentsInfo) copy->momentsInfo = momentsInfo->DeepCopy();
            if (moveDataList) {
                copy->moveDataList =
                    std::make_shared<std::vector<std::shared_ptr<MomentsMoveData>>>();
                copy->moveDataList->reserve(moveDataList->size());
                for (const auto& e : *moveDataList)
                    copy->moveDataList->push_back(e ? e->DeepCopy() : nullptr);
            }
            return copy;
        }

        template <class Self, class Visit>
        static void Fields(Self& s, Visit& v) {
            v("id", s.id);
            v("sizePath", s.sizePath);
            v("bgPath", s.bgPath);
            v("posePath", s.posePath);
            v("dressPath", s.dressPath);
            v("momentsInfo", s.momentsInfo);
            v("moveDataList", s.moveDataList);
        }
    };

    // One like notification.
    struct MomentsHeadData {
        int headIconId = 0;
        std::optional<std::string> headName;

        std::shared_ptr<MomentsHeadData> DeepCopy() const {
            return std::make_shared<MomentsHeadData>(*this);
        }

        template <class Self, class Visit>
        static void Fields(Self& s, Visit& v) {
            v("headIconId", s.headIconId);
            v("headName", s.headName);
        }
    };
};
