// The run state: remote switches pinned on first sight, languages, effect rows, and the
// home popup queue with its acceptance rules and chain control.
#include <gtest/gtest.h>

#include <any>
#include <iterator>

#include "engine/core/Application.h"
#include "engine/i18n/Localization.h"
#include "game/data/CommonData.h"
#include "game/data/GuideManager.h"
#include "game/services/PellixController.h"
#include "game/tables/GlobalExcelData.h"
#include "game/time/TimeTool.h"
#include "tests/support/LogCapture.h"
#include "tests/support/game/SaveRecordFixture.h"

namespace {

using eng::LogLevel;
using Screen = CommonData::PopupScreen;

// Drives the run-state singleton through a staged world: a test writes stored prefs, remote
// answers or record fields, calls Init or the method in question, then checks the public fields,
// the prefs and the logged publisher calls. Relaunch() stands for the next run of the app: prefs
// survive it, while Remote() can give different answers. The popup tests below build on this:
// AddPanel files a path in a numbered slot, ShowPanel opens from the slots while isContinueShow is
// set, and an installed opener records each request.
class CommonDataTest : public savetest::SaveRecordTest {
protected:
    CommonData& common() { return *CommonData::Instance(); }

    // The publisher bridge started, with these remote answers.
    void Remote(std::initializer_list<std::pair<const char*, const char*>> params) {
        // The answers are written before the bridge starts. A later call replaces just the keys it
        // names.
        for (const auto& [key, value] : params)
            eng::platform::StandIns().settings().Set(std::string("/publisher/onlineParams/") + key,
                                                     value);
        // Init runs once per started bridge, so a test can call Remote() again in the same run to
        // change an answer.
        if (!PellixController::Platform()) PellixController::Init();
    }
    // Rebuilds the payloads of one event from the logged bridge calls, in sending order: argument
    // 0 is the event id, argument 1 its JSON text. An event sent without a payload is not in the
    // result.
    std::vector<nlohmann::ordered_json> Events(const std::string& id) {
        std::vector<nlohmann::ordered_json> out;
        for (const auto& c : log().Calls("publisher", "onNewEvent"))
            if (c.args[0] == id && c.args.size() > 1)
                out.push_back(nlohmann::ordered_json::parse(c.args[1].get<std::string>()));
        return out;
    }
    // Counts lookups since the log was last cleared, so clear it first to measure a single Init.
    int RemoteReads(const std::string& key) {
        int n = 0;
        for (const auto& c : log().Calls("publisher", "getOnlineParamByKey"))
            if (c.args[0] == key) ++n;
        return n;
    }
};

TEST_F(CommonDataTest, SwitchesArePinnedOnFirstSightAndKeptAfterwards) {
    // Two switches get an answer here; the others must fall back to their own defaults, which are
    // pinned just like real answers.
    Remote({{"dressupAD", "B"}, {"pkFirstWin", "C"}});
    common().Init();
    EXPECT_EQ(common().dressupAD, "B");
    EXPECT_EQ(common().pkFirstWin, "C");
    EXPECT_EQ(common().pkRealOpponent, "A");  // no answer: "A"
    // This switch defaults to "B", unlike pkRealOpponent above.
    EXPECT_EQ(common().PurifiedPack123, "B");
    EXPECT_EQ(world->prefs().GetString("dressupAD"), "B");
    EXPECT_EQ(world->prefs().GetString("pkRealOpponent"), "A");

    Relaunch();
    // All three answers now differ from the pins. PurifiedPack123 was pinned from its default, so
    // even its first real answer comes too late to change it.
    Remote({{"dressupAD", "C"}, {"pkFirstWin", "A"}, {"PurifiedPack123", "A"}});
    // Drops the first run's lookups so that the count below covers the second Init alone.
    log().Clear();
    common().Init();
    EXPECT_EQ(common().dressupAD, "B");
    EXPECT_EQ(common().pkFirstWin, "C");
    EXPECT_EQ(common().PurifiedPack123, "B");
    EXPECT_EQ(RemoteReads("dressupAD"), 2);  // Init, then the user-property check
    EXPECT_EQ(world->prefs().GetString("dressupAD"), "B");
}

// Remote() is not called here. The defaults still reach the prefs, and a pin made this way holds
// in later runs too.
TEST_F(CommonDataTest, WithoutTheBridgeTheDefaultsArePinned) {
    common().Init();
    for (const char* key : {"pkRealOpponent", "pkFirstWin", "pkNextLevel", "dressupAD", "ootdShow"})
        EXPECT_EQ(world->prefs().GetString(key), "A") << key;
    EXPECT_EQ(world->prefs().GetString("PurifiedPack123"), "B");
    // "No value" and "empty text" are different states: ABTestValue has no value, while
    // ThemeABTest holds an empty string.
    EXPECT_EQ(common().ABTestValue, std::nullopt);
    EXPECT_EQ(common().SuitPopupGuide, "0");
    EXPECT_EQ(common().ThemeABTest, "");
}

TEST_F(CommonDataTest, PurifiedPackAForcesOotdShowForTheRun) {
    world->prefs().SetString("PurifiedPack123", "A");
    world->prefs().SetString("ootdShow", "C");
    // The second pass shows that the override stays in memory. Had the first Init written its "A"
    // over the stored "C", the pref check would fail.
    for (int run = 0; run < 2; ++run) {
        common().Init();
        EXPECT_EQ(common().ootdShow, "A");
        EXPECT_EQ(common().ABTestValue, "A");
        EXPECT_EQ(world->prefs().GetString("ootdShow"), "C");
        Relaunch();
    }
}

TEST_F(CommonDataTest, UserPropertyCheckReportsOnceWhetherPinsMatchTheRemote) {
    world->prefs().SetString("dressupAD", "B");  // pinned by an earlier run
    world->prefs().SetString("ThemeABTest", "B");
    Remote({{"pkRealOpponent", "A"},
            {"pkFirstWin", "A"},
            {"pkNextLevel", "A"},
            {"dressupAD", "A"},
            {"ootdShow", "A"}});
    common().Init();
    EXPECT_EQ(common().ThemeABTest, "B");
    auto stuck = Events("game_stuck");
    ASSERT_EQ(stuck.size(), 1u);
    // Four of the five pins equal the remote "A"; dressupAD is pinned to "B". That single
    // disagreement is enough for a 1.
    EXPECT_EQ(stuck[0]["develop_progress"], 1);
    // The remote answered every switch: the loading report says so.
    auto foul = Events("game_foul");
    ASSERT_EQ(foul.size(), 1u);
    EXPECT_EQ(foul[0]["activity_step_old3"], 0);
}

TEST_F(CommonDataTest, UserPropertyCheckNeedsTheFirstThreeRemoteValues) {
    // Same answers as in the test above, minus pkRealOpponent. A missing answer is not treated as
    // a mismatch: game_stuck is not sent at all, while game_foul still goes out once.
    Remote({{"pkFirstWin", "A"}, {"pkNextLevel", "A"}, {"dressupAD", "A"}, {"ootdShow", "A"}});
    common().Init();
    EXPECT_TRUE(Events("game_stuck").empty());
    auto foul = Events("game_foul");
    ASSERT_EQ(foul.size(), 1u);
    EXPECT_EQ(foul[0]["activity_step_old3"], 1);  // the first read had no answer
}

TEST_F(CommonDataTest, RemoteVersionAndAdverts) {
    struct Case {
        const char* version;
        bool update;
    };
    // The app's version "1.0.0" reads as 100.
    for (Case c : {Case{"200", true}, Case{"100", false}, Case{"99", false}, Case{"abc", false},
                   Case{"", false}}) {
        // The same key is overwritten for each case, so CheckVersionUpdate has to read the current
        // answer on each call; a result kept from "200" would fail the next case. Only a greater
        // number asks for an update: an equal one, a lower one and text that is no number do not.
        Remote({{"versionUpdate", c.version}});
        EXPECT_EQ(common().CheckVersionUpdate(), c.update) << c.version;
    }
    testsupport::LogCapture logs;
    Remote({{"max_ad_test", "A"}});
    EXPECT_FALSE(common().IsSecondaryAdTest());
    Remote({{"max_ad_test", "B"}});
    EXPECT_TRUE(common().IsSecondaryAdTest());
    EXPECT_TRUE(logs.ContainsExact(LogLevel::Info, "maxtest: B"));
}

// ---- languages ---------------------------------------------------------------

TEST_F(CommonDataTest, LanguagesFollowTheStoredChoiceOrTheDevice) {
    // The key column does not count as a language: English is index 0, ChineseSimplified 1 and
    // Japanese 2.
    ASSERT_TRUE(eng::Localization::LoadCsv("Key,English,ChineseSimplified,Japanese\n1,a,b,c\n"));
    common().Init();
    EXPECT_EQ(common().languageNameList.size(), 1u);  // two rows name English: the first wins
    EXPECT_EQ(common().GetLanguageName(0), "English");
    EXPECT_EQ(common().GetLanguageName(2), "Japanese");  // no row: its own name

    struct Case {
        eng::SystemLanguage device;
        const char* stored;  // nullptr: absent
        int index;
        bool warns;
    };
    // The package has indexes 0 to 2, so "1" is taken as stored. "7" is out of range and "one" is
    // no number: both end at 0 with one warning. An absent key is normal and logs nothing, and
    // then the device language decides.
    const Case cases[] = {
        {eng::SystemLanguage::English, nullptr, 0, false},
        {eng::SystemLanguage::Japanese, nullptr, 0, false},  // no row for it: row 1's English
        {eng::SystemLanguage::English, "1", 1, false},
        {eng::SystemLanguage::English, "7", 0, true},
        {eng::SystemLanguage::English, "one", 0, true},
    };
    for (const Case& c : cases) {
        world->app().systemLanguage = c.device;
        if (c.stored)
            world->prefs().SetString("LanguageIndex", c.stored);
        else
            world->prefs().DeleteKey("LanguageIndex");
        // Opened after the prefs are set, once per case, so the warning count belongs to this
        // SetLanId call.
        testsupport::LogCapture logs;
        common().SetLanId();
        EXPECT_EQ(common().LanguageIndex, c.index) << (c.stored ? c.stored : "absent");
        // The run state and the localization must agree, or the displayed texts would be in
        // another language than the one recorded as chosen.
        EXPECT_EQ(eng::Localization::CurrentLanguageIndex(), c.index);
        EXPECT_EQ(logs.Count(LogLevel::Warning), c.warns ? 1 : 0);
    }
}

// Every system language finds its own row (platform number + 1), so 44 devices pick 44
// different languages of a package that has them all.
TEST_F(CommonDataTest, EachOfTheFortyFourSystemLanguagesFindsItsOwnRow) {
    // The order is part of the test: position n is used as the number of the system language, so a
    // name out of place breaks both its row id and its expected index.
    const char* names[] = {
        "Afrikaans",
        "Arabic",
        "Basque",
        "Belarusian",
        "Bulgarian",
        "Catalan",
        "Chinese",
        "Czech",
        "Danish",
        "Dutch",
        "English",
        "Estonian",
        "Faroese",
        "Finnish",
        "French",
        "German",
        "Greek",
        "Hebrew",
        "Hungarian",
        "Icelandic",
        "Indonesian",
        "Italian",
        "Japanese",
        "Korean",
        "Latvian",
        "Lithuanian",
        "Norwegian",
        "Polish",
        "Portuguese",
        "Romanian",
        "Russian",
        "SerboCroatian",
        "Slovak",
        "Slovenian",
        "Spanish",
        "Swedish",
        "Thai",
        "Turkish",
        "Ukrainian",
        "Vietnamese",
        "ChineseSimplified",
        "ChineseTraditional",
        "Hindi",
        "Unknown",
    };
    // A change in the number of system languages stops the build until this list is brought in
    // line.
    static_assert(std::size(names) == eng::kSystemLanguageCount);
    // The table is global, so the previous one is kept here and put back at the end.
    auto saved = GlobalExcelData::DeflanData;
    auto table = std::make_shared<default_languageExcelData>();
    std::string header = "Key";
    for (int n = 0; n < eng::kSystemLanguageCount; ++n) {
        auto& row = table->items.emplace_back();
        // Language numbers start at 0 and row ids at 1: Afrikaans, number 0, gets row 1, and
        // Unknown, number 43, gets row 44.
        row.id = n + 1;
        row.jsonName = names[n];
        row.showName = names[n];
        // The package lists them backwards, so an index is never a number by chance.
        header.insert(3, std::string(",") + names[n]);
    }
    table->Init();
    GlobalExcelData::DeflanData = table;
    // One text row with key 1 and a cell for each language, so the row is as wide as the header.
    std::string csv = header + "\n1";
    for (int n = 0; n < eng::kSystemLanguageCount; ++n) csv += ",x";
    ASSERT_TRUE(eng::Localization::LoadCsv(csv + "\n"));
    for (int n = 0; n < eng::kSystemLanguageCount; ++n) {
        world->app().systemLanguage = static_cast<eng::SystemLanguage>(n);
        EXPECT_EQ(CommonData::SystemLanguageNumber(), n) << names[n];
        EXPECT_EQ(eng::SystemLanguageName(world->app().systemLanguage), std::string(names[n]));
        // Each name was inserted right after "Key", which put the last one first: Unknown (43) has
        // index 44 - 1 - 43 = 0, and Afrikaans (0) has index 43.
        EXPECT_EQ(common().GetSystemLanguageIndex(), eng::kSystemLanguageCount - 1 - n) << names[n];
    }
    GlobalExcelData::DeflanData = saved;
}

TEST_F(CommonDataTest, DeviceLanguageMissingFromThePackageGivesIndexOne) {
    ASSERT_TRUE(eng::Localization::LoadCsv("Key,French,German\n1,a,b\n"));
    // The fallback is the fixed index 1, German in this package, not the first language. It
    // differs from the fallback for a device language without a table row, which goes through row
    // 1 of the table.
    EXPECT_EQ(common().GetSystemLanguageIndex(), 1);
}

TEST_F(CommonDataTest, EffectRowsAreGroupedByScreenInSheetOrder) {
    auto table = std::make_shared<AsyLoadingEffectExcelData>();
    // The two "Main" rows are split by a "Live" row, so row 3 has to join the existing group
    // instead of starting a third one.
    for (auto [id, scene] : {std::pair{1, "Main"}, std::pair{2, "Live"}, std::pair{3, "Main"}}) {
        auto& row = table->items.emplace_back();
        row.id = id;
        row.scene = scene;
    }
    table->Init();
    GlobalExcelData::asyLoadingEffectData = table;
    common().InitAsyLoadingEffectData();
    ASSERT_EQ(common().asyLoadingEffectDataList.size(), 2u);
    EXPECT_EQ(common().asyLoadingEffectDataList.begin()->first, "Main");
    const auto& main = *common().asyLoadingEffectDataList.Get("Main");
    ASSERT_EQ(main.size(), 2u);
    EXPECT_EQ(main[0]->id, 1);
    EXPECT_EQ(main[1]->id, 3);

    // Building again from an empty table must drop the old groups; adding to them would leave two
    // behind.
    GlobalExcelData::asyLoadingEffectData = std::make_shared<AsyLoadingEffectExcelData>();
    common().InitAsyLoadingEffectData();
    EXPECT_TRUE(common().asyLoadingEffectDataList.empty());
}

// ---- popup queue -------------------------------------------------------------

class CommonDataPopupTest : public CommonDataTest {
protected:
    // Fixes the clock at 5 March 2024, 10:00 UTC, the day from which the sign-in dates in these
    // tests are counted. The opener stores a copy of each request and shows nothing.
    CommonDataPopupTest() {
        SetUtc(2024, 3, 5, 10);
        manager().Init();
        CommonLinks::popupOpener.Install(
            [this](const CommonData::PopupRequest& r) { opened.push_back(r); });
    }
    std::vector<Screen> Screens() const {
        std::vector<Screen> out;
        for (const auto& r : opened) out.push_back(r.screen);
        return out;
    }
    // Needs the slots to exist: they are created by the first AddPanel and removed by ClearPanel,
    // and the lookup result is dereferenced without a check.
    std::string Path(int slot) { return *common().popupPathDic.Get(slot); }
    // An arrival on the home screen: it reopens the chain and then shows. Calling ShowPanel alone
    // respects a chain that has been closed.
    void Arrive() {
        common().isContinueShow = true;
        common().ShowPanel();
    }
    // Boards that end in an hour, or that ended an hour ago.
    void RunBoards(std::initializer_list<int> ids, bool ended = false) {
        for (int id : ids) {
            auto board = std::make_shared<RankRecords::RankListData>();
            board->id = id;
            board->endTime = TimeTool::GetCurrentLocalTimeStamp() + (ended ? -3600 : 3600);
            // An id used again replaces its board, so a running board can be turned into an ended
            // one.
            data().rankListDic->insert_or_assign(id, board);
        }
    }
    void CompleteAllTasks() {
        // Each task is raised to its own target; setting one back to 0 afterwards makes the day
        // unfinished again.
        for (auto& t : *data().rewardTaskData->taskDataList) t->taskValue = t->taskMaxValue;
    }

    // Collects over the whole test, so the expected sizes and lists are running totals, not the
    // result of the last call.
    std::vector<CommonData::PopupRequest> opened;
};

TEST_F(CommonDataPopupTest, BonusRewardChainsOnToTheOutfitPack) {
    // Slot 7 is filed before slot 1, yet the reward opens first: filing time does not decide the
    // order.
    common().AddPanel(7, CommonData::kSuitPopupPath, std::nullopt);
    common().AddPanel(1, "Main/RewardPanel", std::vector<std::any>{std::string("vip")});
    Arrive();
    ASSERT_EQ(Screens(), (std::vector<Screen>{Screen::RewardPanel}));
    ASSERT_TRUE(opened[0].args);
    // The cast works because the argument was filed as a std::string; a bare literal would be held
    // as a const char* and the cast would throw.
    EXPECT_EQ(std::any_cast<std::string>(opened[0].args->at(0)), "vip");
    EXPECT_EQ(Path(1), "");
    // The reward panel leaves the chain open, so the next ShowPanel can go on to slot 7 without a
    // new arrival.
    EXPECT_TRUE(common().isContinueShow);

    // Taking the reward goes on with the chain; the outfit pack ends it.
    data().isRewardVip = true;
    common().ShowPanel();
    EXPECT_EQ(Screens(), (std::vector<Screen>{Screen::RewardPanel, Screen::SuitPopup}));
    EXPECT_FALSE(common().isContinueShow);
    common().ShowPanel();
    EXPECT_EQ(opened.size(), 2u);
}

TEST_F(CommonDataPopupTest, InvitationLeavesTheSignInForTheNextArrival) {
    RunBoards({2});
    // Starting from 1, the AddEntranceIndex call below makes the count 2, and an even count files
    // the invitation.
    common().entranceIndex = 1;
    common().AddPanel(6, "Main/SignPanel", std::nullopt);
    common().AddEntranceIndex();  // the second activity files slot 4
    EXPECT_EQ(Path(4), CommonData::kThemePopUpPath);
    Arrive();
    ASSERT_EQ(Screens(), (std::vector<Screen>{Screen::ThemePopUp}));
    ASSERT_NE(opened[0].eventTheme, nullptr);
    EXPECT_EQ(opened[0].eventTheme->id, 2);
    // Opening the invitation restarts the activity count.
    EXPECT_EQ(common().entranceIndex, 0);
    EXPECT_EQ(Path(6), "Main/SignPanel");  // waits

    // Slot 4 is empty now, so the reopened chain gets as far as slot 6.
    Arrive();
    EXPECT_EQ(Screens(), (std::vector<Screen>{Screen::ThemePopUp, Screen::SignPanel}));
    EXPECT_FALSE(common().isContinueShow);
}

// A board past its end waits in the map to be paid: the invitation never points at it.
TEST_F(CommonDataPopupTest, InvitationDrawsOnlyFromBoardsStillRunning) {
    RunBoards({1, 3}, true);
    RunBoards({2});
    // One draw could hit board 2 by luck. If the ended boards took part in an even draw, eight
    // hits in a row would have a chance of 1 in 3^8, or 1 in 6561.
    for (int i = 0; i < 8; ++i) {
        // Opening empties the slot, so the invitation is filed anew for each pass.
        common().AddPanel(4, CommonData::kThemePopUpPath, std::nullopt);
        Arrive();
    }
    ASSERT_EQ(opened.size(), 8u);
    for (const auto& r : opened) EXPECT_EQ(r.eventTheme->id, 2);

    // Only ended boards: nothing opens.
    data().rankListDic->clear();
    RunBoards({1, 2}, true);
    common().AddPanel(4, CommonData::kThemePopUpPath, std::nullopt);
    Arrive();
    EXPECT_EQ(opened.size(), 8u);
}

TEST_F(CommonDataPopupTest, InvitationOpensNothingWithoutARunningBoardRow) {
    // Two ways to have nothing to invite to: no board at all, and a running board whose id 77 has
    // no row.
    for (std::initializer_list<int> boards : {std::initializer_list<int>{}, {77}}) {
        data().rankListDic->clear();
        RunBoards(boards);
        common().AddPanel(4, CommonData::kThemePopUpPath, std::nullopt);
        // Set to a nonzero value so that the reset is visible. An invitation that opens nothing
        // still empties its slot and restarts the count, but unlike an opened one it leaves the
        // chain open.
        common().entranceIndex = 1;
        Arrive();
        EXPECT_TRUE(opened.empty());
        EXPECT_EQ(Path(4), "");
        EXPECT_EQ(common().entranceIndex, 0);
        EXPECT_TRUE(common().isContinueShow);
    }
}

TEST_F(CommonDataPopupTest, AcceptanceRules) {
    // 0 and 9 lie just outside the eight slots. Both calls are refused, yet the slots get created.
    common().AddPanel(0, "x", std::nullopt);
    common().AddPanel(9, "x", std::nullopt);
    EXPECT_EQ(common().popupPathDic.size(), 8u);  // the slots exist, nothing filed
    for (const auto& [slot, path] : common().popupPathDic) EXPECT_EQ(path, "") << slot;

    data().isRewardVip = true;
    common().AddPanel(1, "Main/RewardPanel", std::nullopt);
    EXPECT_EQ(Path(1), "");

    // Slot 6: refused once every task of the day reached its target...
    CompleteAllTasks();
    common().AddPanel(6, "Main/SignPanel", std::nullopt);
    EXPECT_EQ(Path(6), "");
    // ...and on the eleventh day of the sign-in cycle.
    data().rewardTaskData->taskDataList->front()->taskValue = 0;
    // With the clock at 5 March and a leap year, 24 to 29 February are days 1 to 6 and 1 to 5
    // March are days 7 to 11, so the sign-in is refused. Starting one day later gives day 10,
    // which is accepted.
    data().signInFirstLoginDate = "2024-02-24";
    common().AddPanel(6, "Main/SignPanel", std::nullopt);
    EXPECT_EQ(Path(6), "");
    data().signInFirstLoginDate = "2024-02-25";  // the tenth day: still running
    common().AddPanel(6, "Main/SignPanel", std::nullopt);
    EXPECT_EQ(Path(6), "Main/SignPanel");

    // Filing again replaces the path and the arguments.
    common().AddPanel(6, "Other", std::vector<std::any>{1});
    EXPECT_EQ(Path(6), "Other");
    EXPECT_TRUE(common().popupArgsDic.Get(6)->has_value());
}

TEST_F(CommonDataPopupTest, SignInSlotOpensTheTaskPopupOnceTheCycleEnded) {
    data().signInFirstLoginDate = "2024-02-26";
    common().AddPanel(6, "Main/SignPanel", std::nullopt);
    // Filed on day 9 and opened on day 12. The cycle is checked again at opening time, and the
    // same slot then leads to another screen instead of being dropped.
    SetUtc(2024, 3, 8);
    Arrive();
    EXPECT_EQ(Screens(), (std::vector<Screen>{Screen::TaskPanel}));
}

TEST_F(CommonDataPopupTest, NothingOpensOrEmptiesWhileTheChainIsClosed) {
    common().ShowPanel();  // no slots yet
    common().AddPanel(7, CommonData::kSuitPopupPath, std::nullopt);
    common().isContinueShow = false;
    common().ShowPanel();
    EXPECT_TRUE(opened.empty());
    // A closed chain must not consume the slot, or the popup would be lost before the next
    // arrival.
    EXPECT_EQ(Path(7), CommonData::kSuitPopupPath);

    common().ClearPanel();
    // ClearPanel removes the slots themselves, not just their paths.
    EXPECT_TRUE(common().popupPathDic.empty());
    Arrive();
    EXPECT_TRUE(opened.empty());
}

TEST_F(CommonDataPopupTest, EmptySlotsOpenNothingAndWithoutAnOpenerTheRulesStillRun) {
    // A path that leads to no screen is taken out of its slot without ending the chain.
    common().AddPanel(5, "Nowhere", std::nullopt);
    Arrive();
    EXPECT_TRUE(opened.empty());
    EXPECT_TRUE(common().isContinueShow);
    EXPECT_EQ(Path(5), "");

    CommonLinks::popupOpener.Install(nullptr);
    common().AddPanel(7, CommonData::kSuitPopupPath, std::nullopt);
    testsupport::LogCapture logs;
    Arrive();
    // With no opener the request is reported as one warning, and the outfit pack still closes the
    // chain as usual.
    EXPECT_EQ(logs.Count(LogLevel::Warning), 1);
    EXPECT_FALSE(common().isContinueShow);
}

TEST_F(CommonDataPopupTest, EveryOtherActivityFilesTheInvitation) {
    common().AddEntranceIndex();
    EXPECT_TRUE(common().popupPathDic.empty());
    common().AddEntranceIndex();
    EXPECT_EQ(Path(4), CommonData::kThemePopUpPath);
    // Emptied by hand so that a wrong filing by the third activity would show. Filing does not
    // reset the count, which goes on to 3.
    common().popupPathDic.insert_or_assign(4, "");
    common().AddEntranceIndex();
    EXPECT_EQ(Path(4), "");
    EXPECT_EQ(common().entranceIndex, 3);
}

TEST_F(CommonDataPopupTest, OutfitPackIsFiledOnceAfterTheTutorial) {
    common().Init();
    common().AddSuitPopupIndex();  // tutorial still running
    EXPECT_TRUE(common().popupPathDic.empty());

    GuideManager::Instance()->moduleStep = 12;
    common().AddSuitPopupIndex();  // the first arrival ever
    EXPECT_EQ(Path(7), CommonData::kSuitPopupPath);
    // The stored mark goes from its default "0" to "1", which is how a later run knows that the
    // first arrival has passed.
    EXPECT_EQ(world->prefs().GetString("SuitPopupGuide"), "1");
    EXPECT_FALSE(common().suitPopupAllowed);

    // A later run: the third arrival files it, and nothing after that.
    Relaunch();
    manager().Init();
    common().Init();
    GuideManager::Instance()->moduleStep = 12;
    std::vector<bool> filed;
    for (int arrival = 1; arrival <= 6; ++arrival) {
        // Starts each arrival without slots, so a map that is not empty means this very arrival
        // filed the pack.
        common().ClearPanel();
        common().AddSuitPopupIndex();
        filed.push_back(!common().popupPathDic.empty());
    }
    EXPECT_EQ(filed, (std::vector<bool>{false, false, true, false, false, false}));
}

}  // namespace
