#pragma once
// A world with the small test tables, a save record for a player named "Ann" with avatar 7,
// and helpers to replace the moment, sticker, dressup and slot tables with rows made in the
// test, to make posts and to set the UTC clock.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "game/data/JsonRecord.h"
#include "game/data/PersistentDataManager.h"
#include "game/moments/MomentsManager.h"
#include "game/tables/GlobalExcelData.h"
#include "tests/support/TestTables.h"
#include "tests/support/WorldFixture.h"

namespace momentstest {

using Post = MomentsManager::Post;
using MomentsData = MomentsRecords::MomentsData;
using MomentsInfo = MomentsRecords::MomentsInfo;
using MomentsMoveData = MomentsRecords::MomentsMoveData;

// 2024-01-01 00:00 UTC.
constexpr int64_t kDay0 = 1704067200;

template <class Table>
void SetTable(std::shared_ptr<Table>& field, std::vector<typename Table::Item> rows) {
    auto table = std::make_shared<Table>();
    table->items = std::move(rows);
    table->Init();
    field = std::move(table);
}

struct Row {
    int id;
    int likes;
    std::string tags;
    std::string picData;
};

class MomentsTest : public testsupport::WorldTest {
protected:
    MomentsTest() {
        testsupport::LoadTestTables();
        PersistentDataManager::Instance()->Init();
        record().playerName = "Ann";
        record().headIconId = 7;
        SetNow(kDay0);
    }

    static MomentsManager& mm() { return *MomentsManager::Instance(); }
    static PersistentDataJson& record() { return PersistentDataManager::Instance()->Data(); }

    void SetNow(int64_t unixSeconds) { wall().SetUtcMicros(unixSeconds * 1000000); }
    std::string Stored(const char* key) { return world->prefs().GetString(key); }
    void Store(const char* key, const std::string& text) { world->prefs().SetString(key, text); }

    // A recipe as the table holds it: a post record with one element at `pos`.
    static std::string Recipe(int id, std::optional<std::string> pos = "0#0") {
        MomentsData post;
        post.id = id;
        post.dressPath = "";
        auto element = std::make_shared<MomentsMoveData>();
        element->pos = std::move(pos);
        post.moveDataList = std::make_shared<std::vector<std::shared_ptr<MomentsMoveData>>>(
            std::vector<std::shared_ptr<MomentsMoveData>>{element});
        return JsonRecord::Write(post);
    }

    static void SetMoments(const std::vector<Row>& rows) {
        std::vector<momentExcelItem> items;
        for (const Row& r : rows) {
            momentExcelItem item;
            item.id = r.id;
            item.likeAmount = r.likes;
            item.tagID = r.tags;
            item.picData = r.picData.empty() ? Recipe(r.id) : r.picData;
            items.push_back(std::move(item));
        }
        SetTable(GlobalExcelData::momentData, std::move(items));
    }
    // `count` rows from id `first`, all with the same likes and tags.
    static void AddRows(std::vector<Row>& rows, int first, int count, int likes,
                        const std::string& tags = "1") {
        for (int i = 0; i < count; ++i) rows.push_back({first + i, likes, tags, ""});
    }

    static void SetStickers(const std::vector<std::pair<int, int>>& idAndScore) {
        std::vector<stickerExcelItem> rows;
        for (auto [id, score] : idAndScore) {
            stickerExcelItem row;
            row.id = id;
            row.score = score;
            rows.push_back(row);
        }
        SetTable(GlobalExcelData::stickerData, std::move(rows));
    }

    // An own post as the composer releases it: posted at `startTime`, no budget yet.
    static Post OwnPost(int id, int64_t startTime, int likeCountMax = 0) {
        auto post = std::make_shared<MomentsData>();
        post->id = id;
        post->dressPath = "";
        post->momentsInfo = std::make_shared<MomentsInfo>();
        post->momentsInfo->isPlayer = true;
        post->momentsInfo->startTime = static_cast<int>(startTime);
        post->momentsInfo->likeCountMax = likeCountMax;
        return post;
    }
    static Post Generated(int id, int likes) {
        auto post = std::make_shared<MomentsData>();
        post->id = id;
        post->momentsInfo = std::make_shared<MomentsInfo>();
        post->momentsInfo->likeCount = likes;
        return post;
    }
};

}  // namespace momentstest
