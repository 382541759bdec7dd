// The save record's JSON text: the exact shape written, and the reading rules (missing
// members, unknown members, null, wrong kinds).
#include <gtest/gtest.h>

#include <climits>

#include "game/data/JsonRecord.h"
#include "game/data/MomentsRecords.h"
#include "game/data/PersistentDataJson.h"

namespace {

// Checked by hand against the field tables: every member in declaration order, new values.
constexpr const char* kNewRecord =
    R"({"version":1,"lastLoginTime":"","isDayChanged":false,"playerName":"Stylist",)"
    R"("headIconId":1,"level":1,"liveStageId":1,"diamond":-1,"trophy":-1,"pkPoint":0,)"
    R"("signInFirstLoginDate":"","signInCycleIndex":0,"consecutiveLoginDays":0,)"
    R"("maxConsecutiveLoginDays":0,"isConsecutiveLogin":false,"gameStatistical":null,)"
    R"("isRewardVip":false,"LowProbabilityList":{},"giftList":[],"signInDayIndices":[],)"
    R"("signInClaimedIndices":[],"rewardTaskData":null,"unlockNewDressIDList":[],)"
    R"("unlockDressIDList":[],"rentalDressExpireDict":null,"homeDressRoleDataJson":null,)"
    R"("dressRoleDataArray":null,"rankListDic":null,"ootdMomentsID":-1,"ootdRankListDic":null,)"
    R"("collectItemDataList":null,"abTest":""})";

// A bare GameStatistical: six flags that start true, pkLowProbability 100, pkThemeID 1 and every
// other counter 0. A new save record holds null where this object would go, so the text is
// compared on its own, and FilledRecordText splices it into the filled record with one value
// changed.
constexpr const char* kNewStatistics =
    R"({"isFirstPKLose":true,"isFirstThemeLose":true,"isFirstTheme":true,"isFirstLive":true,)"
    R"("isFirstComplete":true,"isFirstLogin":true,"rentalDressCount":0,"pkWinCount":0,)"
    R"("momentsCutCount":0,"momentsLikeCount":0,"liveGiftValue":0,"dressChangeCount":0,)"
    R"("diamondConsumeCount":0,"liveDiamondReward":0,"liveWinCount":0,"themeCount":0,)"
    R"("pkAllCount":0,"pkWinAllCount":0,"pkWinAchieveCount":0,"themeWinAllCount":0,)"
    R"("themeWinStreak":0,"pkWinStreak":0,"liveWinStreak":0,"pkLowProbability":100,)"
    R"("pkThemeID":1,"ThemeAllCount":0,"liveAllCount":0,"dressOpenAllCount":0,)"
    R"("GuideEventID":0})";

// A record with every kind of member filled: nested records, lists with a none entry,
// maps in insertion order (not key order) with a negative key, 64-bit values, pairs, and
// a name that needs escaping next to characters that must stay raw.
PersistentDataJson FilledRecord() {
    // Members not set below keep their new values, so the expected text still shows headIconId 1
    // and pkPoint 0. Nested records start null and must be created before they are filled, while
    // LowProbabilityList, giftList and the lists inside the nested records already exist and can
    // be used at once.
    PersistentDataJson r;
    r.lastLoginTime = "2024-03-05";
    r.playerName = "Zoë \"Q\" \\ 名字\n\t\x01/";
    // The largest 32-bit int, so the round trip also covers the upper edge of the range.
    r.diamond = 2147483647;
    r.trophy = 0;
    r.gameStatistical = std::make_shared<GameStatistical>();
    // The one statistic that differs from a new object; FilledRecordText makes the same change
    // from 1 to 4 in its text.
    r.gameStatistical->pkThemeID = 4;
    // 3 goes in before -1 so that insertion order and key order differ: a map that sorted its keys
    // would write "-1" first and break the comparison.
    r.LowProbabilityList->insert_or_assign(3, 100);
    r.LowProbabilityList->insert_or_assign(-1, 50);
    *r.giftList = {1, 2, 3, 4, 5};
    r.rewardTaskData = std::make_shared<SignInDataManager::RewardTaskData>();
    auto task = std::make_shared<SignInDataManager::TaskData>();
    task->taskID = 9;
    task->taskMaxValue = 5;
    r.rewardTaskData->taskDataList->push_back(task);
    r.rentalDressExpireDict = std::make_shared<PersistentDataJson::ExpiryMap>();
    // 4102444800 is larger than INT_MAX (2147483647), so a value narrowed to int on the way out or
    // in would show up as a different number.
    r.rentalDressExpireDict->insert_or_assign(100007, 4102444800LL);
    r.homeDressRoleDataJson = std::make_shared<DressRoleData>();
    r.homeDressRoleDataJson->dressData().insert_or_assign(1, 2);
    r.homeDressRoleDataJson->dressData().insert_or_assign(2, 100005);
    // The list starts as two null pointers. Slot 0 is left that way on purpose of the expected
    // text, [null,{...}], where a none entry keeps its place instead of being dropped.
    r.dressRoleDataArray = std::make_shared<PersistentDataJson::LookList>(2);
    (*r.dressRoleDataArray)[1] = std::make_shared<DressRoleData>();
    (*r.dressRoleDataArray)[1]->hairColorID = "3";
    r.rankListDic = std::make_shared<PersistentDataJson::RankBoards>();
    auto board = std::make_shared<RankRecords::RankListData>();
    board->id = 3;
    board->endTime = 1709600000;
    board->playerRank = 100;
    auto row = std::make_shared<RankRecords::RankItemData>();
    row->rank = 100;
    row->isVip = true;
    row->avatar = "7";
    row->name = "我";
    // Each pair is written as an object with the members Item1 and Item2, so (1, 100) becomes
    // {"Item1":1,"Item2":100}.
    row->rewards->emplace_back(1, 100);
    row->rewards->emplace_back(2, 5);
    board->rankDataList->push_back(row);
    r.rankListDic->insert_or_assign(3, board);
    r.ootdRankListDic = std::make_shared<PersistentDataJson::OotdBoards>();
    auto ootd = std::make_shared<OOTDRankRecords::OOTDRankListData>();
    ootd->id = 2;
    // Rows of this board have no isVip and no rewards in their JSON, unlike the rows of
    // rankListDic. The avatar is left unset and is therefore written as null, not as an empty
    // string.
    auto ootdRow = std::make_shared<OOTDRankRecords::OOTDRankItemData>();
    ootdRow->id = 12;
    ootdRow->name = "Ava";
    ootd->rankDataList->push_back(ootdRow);
    r.ootdRankListDic->insert_or_assign(2, ootd);
    r.collectItemDataList = std::make_shared<PersistentDataJson::Collections>();
    auto suit = std::make_shared<CollectRecords::CollectItemData>();
    suit->id = 1;
    suit->suitType = 1;
    // Again the larger key goes first, this time in a map two levels down;
    // ReadRestoresNestedValuesAndOrder checks that 100003 is still in front after a read.
    suit->rewardList->insert_or_assign(100003, 0);
    suit->rewardList->insert_or_assign(100001, 1);
    r.collectItemDataList->insert_or_assign(1, suit);
    r.abTest = "A";
    return r;
}

// The text is assembled by hand and must change together with FilledRecord. The statistics part is
// kNewStatistics with "pkThemeID":1 swapped for "pkThemeID":4; the 13 is the length of the piece
// being replaced: 11 characters for the quoted name, the colon and the digit. The position is
// found in one temporary copy and used in another, which works because both hold the same text.
std::string FilledRecordText() {
    return std::string(R"({"version":1,"lastLoginTime":"2024-03-05","isDayChanged":false,)") +
           R"("playerName":"Zoë \"Q\" \\ 名字\n\t\u0001/","headIconId":1,"level":1,)" +
           R"("liveStageId":1,"diamond":2147483647,"trophy":0,"pkPoint":0,)" +
           R"("signInFirstLoginDate":"","signInCycleIndex":0,"consecutiveLoginDays":0,)" +
           R"("maxConsecutiveLoginDays":0,"isConsecutiveLogin":false,"gameStatistical":)" +
           std::string(kNewStatistics)
               .replace(std::string(kNewStatistics).find("\"pkThemeID\":1"), 13,
                        "\"pkThemeID\":4") +
           R"(,"isRewardVip":false,"LowProbabilityList":{"3":100,"-1":50},)" +
           R"("giftList":[1,2,3,4,5],"signInDayIndices":[],"signInClaimedIndices":[],)" +
           R"("rewardTaskData":{"lastTaskDate":"","rewardType":0,"taskDataList":[)" +
           R"({"taskID":9,"taskValue":0,"taskMaxValue":5,"isClaimed":false}]},)" +
           R"("unlockNewDressIDList":[],"unlockDressIDList":[],)" +
           R"("rentalDressExpireDict":{"100007":4102444800},)" +
           R"("homeDressRoleDataJson":{"hairColorID":null,"dressDataList":[],)" +
           R"("dressData":{"1":2,"2":100005}},)" +
           R"("dressRoleDataArray":[null,{"hairColorID":"3","dressDataList":[],"dressData":{}}],)" +
           R"("rankListDic":{"3":{"id":3,"endTime":1709600000,"playerRank":100,"playerScore":0,)" +
           R"("rankDataList":[{"id":0,"rank":100,"isVip":true,"avatar":"7","name":"我",)" +
           R"("score":0,"rewards":[{"Item1":1,"Item2":100},{"Item1":2,"Item2":5}]}],)" +
           R"("challengeCount":0,"isUnlock":false}},"ootdMomentsID":-1,)" +
           R"("ootdRankListDic":{"2":{"id":2,"endTime":0,"playerRank":0,"playerScore":0,)" +
           R"("rankDataList":[{"id":12,"rank":0,"avatar":null,"name":"Ava","score":0}],)" +
           R"("challengeCount":0,"isUnlock":false}},)" +
           R"("collectItemDataList":{"1":{"id":1,"suitType":1,"buyType":0,)" +
           R"("rewardList":{"100003":0,"100001":1}}},"abTest":"A"})";
}

// Reads a text that is expected to be valid and hands back the record. It uses EXPECT_TRUE because
// gtest's ASSERT macros return without a value and so cannot stand in a function that returns one.
// After a failed read the caller therefore goes on with whatever the record holds, and the
// reader's message is in the test output.
PersistentDataJson ReadOk(const std::string& text) {
    PersistentDataJson r;
    std::string error;
    EXPECT_TRUE(JsonRecord::Read(text, r, &error)) << error;
    return r;
}

TEST(SaveRecordJson, NewRecordIsWrittenInDeclarationOrder) {
    EXPECT_EQ(JsonRecord::Write(PersistentDataJson{}), kNewRecord);
    EXPECT_EQ(JsonRecord::Write(GameStatistical{}), kNewStatistics);
}

TEST(SaveRecordJson, FilledRecordMatchesTheHandCheckedText) {
    EXPECT_EQ(JsonRecord::Write(FilledRecord()), FilledRecordText());
}

TEST(SaveRecordJson, ReadWriteReadKeepsTheText) {
    // Two rounds for each text. The first shows that reading loses nothing the writer needs; the
    // second shows that the writer's own output is again a text the reader accepts and reproduces.
    for (const std::string& text : {std::string(kNewRecord), FilledRecordText()}) {
        PersistentDataJson once = ReadOk(text);
        std::string written = JsonRecord::Write(once);
        EXPECT_EQ(written, text);
        EXPECT_EQ(JsonRecord::Write(ReadOk(written)), text);
    }
}

TEST(SaveRecordJson, ReadRestoresNestedValuesAndOrder) {
    PersistentDataJson r = ReadOk(FilledRecordText());
    // playerName can be none, so it is checked before it is dereferenced on the next line.
    ASSERT_TRUE(r.playerName);
    EXPECT_EQ(*r.playerName, "Zoë \"Q\" \\ 名字\n\t\x01/");
    EXPECT_EQ(r.diamond, INT_MAX);
    std::vector<int> keys;
    // Iteration gives the entries in the order they were read, so the expected keys are 3 and then
    // -1.
    for (const auto& [k, v] : *r.LowProbabilityList) keys.push_back(k);
    EXPECT_EQ(keys, (std::vector<int>{3, -1}));
    // Get returns a pointer to the stored value, or null for a missing key. Falling back to 0
    // turns a lost entry into a plain mismatch instead of a null dereference.
    EXPECT_EQ(r.rentalDressExpireDict->Get(100007) ? *r.rentalDressExpireDict->Get(100007) : 0,
              4102444800LL);
    ASSERT_EQ(r.dressRoleDataArray->size(), 2u);
    EXPECT_EQ((*r.dressRoleDataArray)[0], nullptr);
    EXPECT_EQ(r.homeDressRoleDataJson->dressData().size(), 2u);
    // Get yields a pointer to the map's value, which is itself a shared_ptr to the board, hence
    // the two dereferences before rankDataList. The row behind front() is a shared_ptr as well.
    auto& row = *(*r.rankListDic->Get(3))->rankDataList->front();
    EXPECT_EQ(*row.rewards, (std::vector<std::pair<int, int>>{{1, 100}, {2, 5}}));
    auto& suit = **r.collectItemDataList->Get(1);
    EXPECT_EQ(suit.rewardList->begin()->first, 100003);
}

// Both kinds of leaderboard share one record type; boards a player already has stored
// read back to their values and are written again byte for byte.
TEST(SaveRecordJson, StoredBoardsOfBothKindsStillRead) {
    // The members stand in the order the writer uses and without spaces, because the same string
    // is both the input and the expected output below. One row has an empty rewards list and the
    // other a filled one, so both forms are covered.
    const std::string ranking =
        R"({"id":5,"endTime":1709999999,"playerRank":37,"playerScore":120,"rankDataList":[)"
        R"({"id":0,"rank":37,"isVip":false,"avatar":"3","name":"Lumi","score":120,)"
        R"("rewards":[]},{"id":4,"rank":1,"isVip":true,"avatar":"11","name":"Noor",)"
        R"("score":400,"rewards":[{"Item1":1,"Item2":50}]}],"challengeCount":2,"isUnlock":true})";
    const std::string ootd =
        R"({"id":7,"endTime":1710000000,"playerRank":3,"playerScore":88,"rankDataList":[)"
        R"({"id":9,"rank":1,"avatar":"2","name":"Ava","score":300},)"
        R"({"id":0,"rank":3,"avatar":null,"name":"Lumi","score":88}],)"
        R"("challengeCount":1,"isUnlock":true})";
    // Each board becomes the single entry of its map, under a key equal to its id. The two closing
    // braces at the end close the second map and the record. Every other member of the record is
    // absent and keeps its new value.
    PersistentDataJson r =
        ReadOk(R"({"rankListDic":{"5":)" + ranking + R"(},"ootdRankListDic":{"7":)" + ootd + "}}");

    const auto& board = **r.rankListDic->Get(5);
    EXPECT_EQ(board.playerRank, 37);
    EXPECT_EQ(board.challengeCount, 2);
    EXPECT_TRUE(board.isUnlock);
    ASSERT_EQ(board.rankDataList->size(), 2u);
    const auto& rival = *(*board.rankDataList)[1];
    EXPECT_TRUE(rival.isVip);
    EXPECT_EQ(rival.name, "Noor");
    EXPECT_EQ(*rival.rewards, (std::vector<std::pair<int, int>>{{1, 50}}));
    // Write also takes a nested record by itself, and its text is the same as inside the full
    // record. That allows a comparison with the board's string alone, without the defaults around
    // it.
    EXPECT_EQ(JsonRecord::Write(board), ranking);

    const auto& day = **r.ootdRankListDic->Get(7);
    EXPECT_EQ(day.endTime, 1710000000);
    EXPECT_EQ(day.playerScore, 88);
    ASSERT_EQ(day.rankDataList->size(), 2u);
    EXPECT_EQ((*day.rankDataList)[0]->score, 300);
    // A null avatar comes back as none, not as an empty text; otherwise the write below would give
    // "" where the input has null.
    EXPECT_EQ((*day.rankDataList)[1]->avatar, std::nullopt);
    EXPECT_EQ(JsonRecord::Write(day), ootd);
}

// A missing member differs from a null one: it leaves the target as it was constructed. This holds
// inside nested records too. gameStatistical is null in a new record, so the reader has to create
// it, and with just pkWinCount given the rest are the values of a new object, such as
// pkLowProbability 100 and not 0.
TEST(SaveRecordJson, OlderRecordKeepsNewValuesForMissingMembers) {
    PersistentDataJson r =
        ReadOk(R"({"version":1,"diamond":5,"gameStatistical":{"pkWinCount":2}})");
    EXPECT_EQ(r.diamond, 5);
    EXPECT_EQ(r.trophy, -1);
    EXPECT_EQ(r.playerName, "Stylist");
    EXPECT_EQ(r.ootdMomentsID, -1);
    ASSERT_TRUE(r.gameStatistical);
    EXPECT_EQ(r.gameStatistical->pkWinCount, 2);
    EXPECT_TRUE(r.gameStatistical->isFirstPKLose);
    EXPECT_EQ(r.gameStatistical->pkLowProbability, 100);
    // An absent nested record stays null; the reader does not create an empty one for it.
    EXPECT_EQ(r.rewardTaskData, nullptr);
}

TEST(SaveRecordJson, UnknownMembersAreIgnored) {
    // Unknown members appear at three depths: in the record itself, in a nested record, and in a
    // record that is a map value. The first holds nested arrays and objects, so skipping has to
    // pass over a whole value and not just up to the next comma.
    PersistentDataJson r = ReadOk(
        R"({"diamond":7,"futureField":{"a":[1,{"b":null}]},"gameStatistical":{"pkThemeID":3,)"
        R"("newCounter":"x"},"rankListDic":{"1":{"id":1,"season":2}}})");
    EXPECT_EQ(r.diamond, 7);
    EXPECT_EQ(r.gameStatistical->pkThemeID, 3);
    EXPECT_EQ((*r.rankListDic->Get(1))->id, 1);
}

TEST(SaveRecordJson, NullSetsNone) {
    PersistentDataJson r = ReadOk(
        R"({"playerName":null,"giftList":null,"LowProbabilityList":null,"rankListDic":{"2":null},)"
        R"("dressRoleDataArray":[null,null]})");
    EXPECT_FALSE(r.playerName);
    EXPECT_EQ(r.giftList, nullptr);
    EXPECT_EQ(r.LowProbabilityList, nullptr);
    // Two different nulls: Get(2) would return a null pointer if the key were missing. Here the
    // entry exists, and the value it points to is none. The same goes for the list below, which
    // keeps its two none elements.
    ASSERT_NE(r.rankListDic->Get(2), nullptr);
    EXPECT_EQ(*r.rankListDic->Get(2), nullptr);
    EXPECT_EQ(r.dressRoleDataArray->size(), 2u);
    // None is written back as an explicit null. Leaving the member out would bring "Stylist" back
    // at the next read.
    EXPECT_EQ(JsonRecord::Write(r).find(R"("playerName":null)") != std::string::npos, true);
}

TEST(SaveRecordJson, WrongKindFailsTheWholeRead) {
    struct Case {
        const char* text;
        const char* path;  // named in the message
    };
    // Null is refused for diamond, though playerName accepts it, because a plain int has no none
    // state. 4294967296 is 2 to the power 32 and would turn into 0 if it were cut to 32 bits;
    // 18446744073709551615 would turn into -1 as a signed 64-bit value. The key " 3" has to fail
    // although many number parsers skip leading spaces. In the paths, list positions stand in
    // brackets, map keys follow a dot, and the top level is called "(the record)".
    const Case cases[] = {
        {R"({"diamond":"many"})", "diamond"},
        {R"({"diamond":null})", "diamond"},
        {R"({"diamond":1.5})", "diamond"},
        {R"({"diamond":4294967296})", "diamond"},
        {R"({"isRewardVip":1})", "isRewardVip"},
        {R"({"playerName":5})", "playerName"},
        {R"({"giftList":{"1":2}})", "giftList"},
        {R"({"giftList":[1,"2"]})", "giftList[1]"},
        {R"({"LowProbabilityList":{"three":100}})", "LowProbabilityList.three"},
        {R"({"LowProbabilityList":{" 3":100}})", "LowProbabilityList. 3"},
        {R"({"gameStatistical":{"pkThemeID":true}})", "gameStatistical.pkThemeID"},
        {R"({"gameStatistical":[]})", "gameStatistical"},
        {R"({"rentalDressExpireDict":{"5":18446744073709551615}})", "rentalDressExpireDict.5"},
        {R"({"rankListDic":{"3":{"rankDataList":[{"rewards":[{"Item1":"a"}]}]}}})",
         "rankListDic.3.rankDataList[0].rewards[0].Item1"},
        {R"({"homeDressRoleDataJson":{"dressData":{"1":"x"}}})", "homeDressRoleDataJson"},
        {R"([])", "(the record)"},
        {R"(null)", "(the record)"},
    };
    for (const Case& c : cases) {
        // A fresh record and message for each case, so nothing from an earlier failure can satisfy
        // the checks.
        PersistentDataJson r;
        std::string error;
        EXPECT_FALSE(JsonRecord::Read(c.text, r, &error)) << c.text;
        // The path may stand anywhere in the message, so the wording around it can change without
        // breaking the test.
        EXPECT_NE(error.find(c.path), std::string::npos) << c.text << " -> " << error;
    }
}

// Failures of the text itself rather than of a member: no valid token, something after the record,
// nothing at all, blanks alone, and a byte that cannot occur in UTF-8. No path applies here, so
// the test asks just for a message that is not empty.
TEST(SaveRecordJson, TextThatIsNotJsonFails) {
    for (const char* text :
         {"{not json", "{\"diamond\":1} trailing", "", " ", "{\"a\":\"\xff\"}"}) {
        PersistentDataJson r;
        std::string error;
        EXPECT_FALSE(JsonRecord::Read(text, r, &error)) << text;
        EXPECT_FALSE(error.empty());
    }
}

// The writer appends text itself: every kind of text must come out as the JSON library's
// own compact dump of the same record, broken UTF-8 included.
TEST(SaveRecordJson, TextsAreWrittenAsTheLibraryDumpsThem) {
    // Two entries give their length. The one with \0 needs it, since a plain C string would end at
    // the NUL; its 13 counts the 12 characters and the literal's terminator, so that text also
    // ends in a NUL. The broken ones cover different faults of UTF-8: a byte that never starts a
    // character, a sequence cut off by a space, an overlong slash, an encoded surrogate, and a
    // lead byte with nothing after it.
    const std::string texts[] = {
        "",
        "plain",
        "quote \" backslash \\ slash /",
        "\b\f\n\r\t",
        std::string("\x01\x1f\x7f", 3),
        std::string("nul \0 inside", 13),
        "长期玩家 ✓ 🎀",
        "\xff lone byte",
        "\xe4\xbd cut short",
        "\xc0\xaf overlong",
        "\xed\xa0\x80 surrogate",
        "ends in a lead \xe4",
    };
    for (const std::string& text : texts) {
        PersistentDataJson r;
        // The same text goes into the record and, through hairColorID, into a nested one, so both
        // places where text is written are compared.
        r.playerName = text;
        auto pieces = std::make_shared<DressRoleData>();
        pieces->hairColorID = text;
        pieces->dressDataList.push_back({3, -7});
        pieces->dressData().insert_or_assign(2, 100001);
        r.homeDressRoleDataJson = pieces;
        // Codec's Write builds the library's tree, which is then dumped: -1 means no line breaks
        // or indentation, and false leaves non-ASCII characters unescaped. The replace handler
        // puts U+FFFD in place of broken UTF-8, where the library's default handler would throw.
        std::string expected = JsonRecord::Codec<PersistentDataJson>::Write(r).dump(
            -1, ' ', false, JsonRecord::Json::error_handler_t::replace);
        EXPECT_EQ(JsonRecord::Write(r), expected) << "text: " << text;
    }
}

// Read takes the writer's texts straight from the text and leaves anything else to the
// library's tree: for every text both must end with the same record, verdict and message.
TEST(SaveRecordJson, DirectReadAgreesWithTheLibraryRead) {
    // Most cases change the filled record, first without the \u escape, as a save of a
    // plain name has none.
    std::string filled = FilledRecordText();
    const std::string escaped = filled;
    filled.replace(filled.find("\\u0001"), 6, "");
    // Returns a changed copy of filled with the first match of from replaced. If from is not
    // found, the check reports it and the text comes back unchanged, since replace would throw at
    // npos.
    auto with = [&](const std::string& from, const std::string& to) {
        std::string t = filled;
        size_t at = t.find(from);
        EXPECT_NE(at, std::string::npos) << from;
        return at == std::string::npos ? t : t.replace(at, from.size(), to);
    };
    // The cases need not be valid; they have to be treated alike by both readers. With
    // "level":"x","level":7 the library's tree holds just the 7, so the direct reader may not fail
    // on the "x" it meets first. Numbers come in pairs around a limit: 9223372036854775808 is one
    // above the largest signed 64-bit value, and 99999999999999999999 does not fit even an
    // unsigned one.
    const std::string texts[] = {
        kNewRecord,
        filled,
        escaped,
        " \n\t" + filled + " \r\n",
        // Unknown members of every kind, nested, in between.
        with(R"("level":1,)", R"("level":1,"later":{"a":[1,-2,{"b":"x\"y"}],"c":null},)"),
        with(R"("level":1,)", R"("later":[true,false,"\u00e9"],"level":1,)"),
        with(R"("level":1,)", R"("later":1.5e3,"level":1,)"),
        // Members given twice: the library keeps the last value in the first place.
        with(R"("level":1,)", R"("level":"x","level":7,)"),
        with(R"("gameStatistical":{)", R"("gameStatistical":{"pkThemeID":9,"pkThemeID":2,)"),
        with(R"({"3":100,"-1":50})", R"({"3":100,"-1":50,"3":7,"03":8})"),
        with(R"("dressData":{"1":2,"2":100005})", R"("dressData":{"2":2,"1":3,"2":5})"),
        with(R"("dressData":{"1":2,"2":100005})", R"("dressData":{"1":2,"1":5},"dressData":{})"),
        with(R"("dressDataList":[],"dressData":{"1":2)",
             R"("dressDataList":[{"k":4,"v":9}],"dressData":{"1":2)"),
        with(R"("dressData":{"1":2,)", R"("dressData":{" 1":2,)"),
        // Numbers at and past the edges, and forms JSON does not have.
        with(R"("diamond":2147483647)", R"("diamond":-2147483648)"),
        with(R"("diamond":2147483647)", R"("diamond":2147483648)"),
        with(R"("diamond":2147483647)", R"("diamond":-0)"),
        with(R"("diamond":2147483647)", R"("diamond":007)"),
        with(R"("diamond":2147483647)", R"("diamond":1.0)"),
        with(R"("diamond":2147483647)", R"("diamond":99999999999999999999)"),
        with(R"({"100007":4102444800})", R"({"100007":-9223372036854775808})"),
        with(R"({"100007":4102444800})", R"({"100007":9223372036854775808})"),
        with(R"("trophy":0)", R"("trophy":true)"),
        with(R"("isDayChanged":false)", R"("isDayChanged":0)"),
        // Texts: escapes, raw UTF-8, broken UTF-8 and raw control characters.
        with(R"("abTest":"A")", R"("abTest":"\/\b\f\r\u4e2d\u00E9\u0000\u007f")"),
        with(R"("abTest":"A")", R"("abTest":"\ud83d\ude00")"),
        with(R"("abTest":"A")", R"("abTest":"\u12G4")"),
        with(R"("abTest":"A")", R"("abTest":"\x")"),
        with(R"("abTest":"A")", "\"abTest\":\"\xF0\x9F\x98\x80\xE2\x82\xAC\""),
        with(R"("abTest":"A")", "\"abTest\":\"\xC0\xAF\""),
        with(R"("abTest":"A")", "\"abTest\":\"\xED\xA0\x80\""),
        with(R"("abTest":"A")", "\"abTest\":\"a\tb\""),
        // Broken or cut texts, a byte-order mark, text after the record.
        filled.substr(0, filled.size() / 2),
        filled + "x",
        filled + "{}",
        "\xEF\xBB\xBF" + filled,
        with(R"("level":1,)", R"("level":1,,)"),
        with(R"("level":1,)", R"("level":tru,)"),
        "[]",
        "",
    };
    for (const std::string& text : texts) {
        SCOPED_TRACE(text);
        PersistentDataJson direct, tree;
        std::string directError, treeError;
        bool directOk = JsonRecord::Read(text, direct, &directError);
        bool treeOk = JsonRecord::ReadWithLibrary(text, tree, &treeError);
        // A text that both refuse passes as well, provided that the messages are equal.
        EXPECT_EQ(directOk, treeOk);
        EXPECT_EQ(directError, treeError);
        // The records are compared through their written text, and just after two successful
        // reads; what a failed read leaves in its record is not compared.
        if (directOk && treeOk) {
            EXPECT_EQ(JsonRecord::Write(direct), JsonRecord::Write(tree));
        }
    }
}

TEST(SaveRecordJson, MomentsPostRoundTripsWithNoneMembers) {
    MomentsRecords::MomentsData post;
    post.id = 2;
    post.posePath = -1;
    EXPECT_EQ(JsonRecord::Write(post),
              R"({"id":2,"sizePath":0,"bgPath":0,"posePath":-1,"dressPath":null,)"
              R"("momentsInfo":null,"moveDataList":null})");
    // The second round fills one nested record and a list with one element, while dressPath stays
    // none, so the read has to restore both kinds side by side.
    post.momentsInfo = std::make_shared<MomentsRecords::MomentsInfo>();
    post.momentsInfo->tagPath = "5#6";
    post.moveDataList =
        std::make_shared<std::vector<std::shared_ptr<MomentsRecords::MomentsMoveData>>>();
    post.moveDataList->push_back(std::make_shared<MomentsRecords::MomentsMoveData>());
    post.moveDataList->back()->pos = "120#-4000";
    std::string text = JsonRecord::Write(post);
    MomentsRecords::MomentsData back;
    std::string error;
    ASSERT_TRUE(JsonRecord::Read(text, back, &error)) << error;
    EXPECT_EQ(JsonRecord::Write(back), text);

    // The change is made two pointers down, in an element of the list. A copy that shared the list
    // or its elements would make post show "0#0" as well.
    auto copy = post.DeepCopy();
    copy->moveDataList->back()->pos = "0#0";
    EXPECT_EQ(post.moveDataList->back()->pos, "120#-4000");
}

}  // namespace
