#pragma once
// The outfit duel: its theme and scene, the generated opponent (avatar, name, outfit), the
// player's outfit, both scores per category, and the accounting of a result (diamonds, the
// trophy, won live-show gifts, counters, streaks, achievements, the adaptive chance of a
// weak opponent and the theme cycle).
//
// A duel runs: the theme choice (or the ranking screen) calls InitNPCData and sets ThemeID
// and SceneID; the dress-up screen calls Init, shows GetDressScore and lets the player save
// only when IsOver and IsCanSave hold; the save calls SetPlayerOutfit, SetRandomCharacterB
// and CalculateScore, then GetNowDressString; the reveal compares the scores (GetResult);
// the result screen runs SettleResult once and pays what it returns.
//
// Never saved itself: everything it changes in the save record stays in memory until the
// result screen saves after the claim (or the focus-loss save). Randomness comes from the
// world's random source. Main thread only.
#include <string>
#include <vector>

#include "game/data/DressRoleData.h"
#include "game/pk/PKLinks.h"
#include "game/util/SingleTon.h"

class GameStatistical;

// What one result pays, as the result screen holds it.
struct PKEndResult {
    int pkMode = 1;    // 1 theme cycle, 2 ranking duel
    int pkResult = 1;  // 0 win, 1 lose, 2 draw
    int rewardDiamond = 20;
    int rewardTrophy = 0;
    std::string rewardSource = "PK";

    // The multiplier bar's factor at a cell offset (-3 to 3): 5 at the centre, 2 at the
    // turning points.
    static int BarFactor(int barIndex);
    // The diamonds a video claim pays at that offset: the base times the bar's factor.
    int ClaimDiamonds(int barIndex) const { return rewardDiamond * BarFactor(barIndex); }
};

class PKManager : public SingleTon<PKManager> {
public:
    static constexpr int kWin = 0;
    static constexpr int kLose = 1;
    static constexpr int kDraw = 2;
    static constexpr int kThemeMode = 1;
    static constexpr int kRankingMode = 2;
    static constexpr int kAvatarCount = 20;
    static constexpr int kCategoryCount = 4;
    static constexpr int kFirstDuelNpcScore = 50;
    static constexpr int kLoseDiamonds = 20;
    static constexpr int kWinDiamonds = 50;
    static constexpr int kDrawGift = 1;
    static constexpr int kGiftCount = 5;  // live-show gift ids 0 to 4

    // Achievement roles (content/settings/achievements.json).
    static constexpr const char* kDrawRole = "pkDraw";
    static constexpr const char* kPKStreakRole = "pkStreak";
    static constexpr const char* kRankingStreakRole = "rankingStreak";
    static constexpr const char* kPKWins3Role = "pkWins3";
    static constexpr const char* kPKWins10Role = "pkWins10";
    static constexpr const char* kRankingWins3Role = "rankingWins3";
    static constexpr const char* kRankingWins10Role = "rankingWins10";
    static constexpr const char* kPKDuelRole = "pkDuel";
    static constexpr const char* kRankingDuelRole = "rankingDuel";
    static constexpr const char* kScore100Role = "pkScore100";

    // --- fields, in declaration order ---
    int NPCHeadIconId = 0;
    std::string NPCName;
    int ThemeID = 0;  // a "Theme" row in mode 1, an "EventTheme" row in mode 2
    int SceneID = 0;  // 0 or 1: which of the theme's pictures and titles
    DressRoleData dressRoleData;
    DressRoleData npcDressRoleData;
    int PlayerScore = 0;
    int NPCScore = 0;
    std::vector<int> PlayerScoreList;  // entry k: the slots of mainType k + 1
    std::vector<int> NPCScoreList;
    std::vector<int> NowGiftList;  // gifts the last result paid; the home screen empties it
    std::string PlayerDressUp;
    bool isResetNowPK = false;  // a replay: the result does not advance the theme cycle

    // The player's starting outfit: Globals "Default_dressup".
    void Init();
    // A new opponent: an avatar other than the player's and a random name.
    void InitNPCData();
    int GetRandomNPCHeadIconId();

    // The duel outfit at the save: a copy of the edited outfit that holds only what the
    // player may wear (the wardrobe's permitted copy), so a preview never duels.
    void SetPlayerOutfit(const DressRoleData& edited);
    // The opponent's outfit from the theme's weak or strong list.
    void SetRandomCharacterB(int mode);
    // The debug opponent: a random outfit slot by slot from "random_characterA".
    void SetRandomCharacterA();
    void CalculateScore();
    // 0 win, 1 lose, 2 draw, by the two totals.
    int GetResult() const;
    // The reveal's score-100 achievement.
    void ReportScoreAchievement() const;

    // The live score of the outfit being edited (a video piece counts owned or not; only
    // the save counts what the player may wear), and the save gate.
    int GetDressScore();
    bool IsOver();
    bool IsCanSave();
    void GetNowDressString();

    // The result accounting, run once when the result screen opens.
    PKEndResult SettleResult(int result, int mode);
    int RandomWinGiftId();
    void RollWinGifts();
    void AdjustLowOpponentChance(int result, int mode);

    // The replay button: the next result leaves the theme cycle alone, and the replay is
    // of the duel's own theme (ThemeID and SceneID stay as they are).
    void StartReplay();

    void Reset();
    void Clean();

private:
    // The points a piece of the duel outfit scores at the save: by its kind when the
    // player may wear it, else what the last permitted outfit wears in that slot.
    static int PlayerPiecePoints(int slot, int id);
    // The live score: free and video pieces by kind, owned or not; a paid piece by kind
    // when owned or rented, else what the last permitted outfit wears in that slot.
    static int LiveScore(bool logMissing);
    void AddGift(int giftId);
    static GameStatistical& Statistics();
};
