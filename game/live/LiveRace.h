#pragma once
// The rules of a live show's thirty-second score race, for the stage to drive: the round
// (start scores, a draw against a win threshold that the player's gifts raise, second by
// second steering toward the final share), the player's gifts and likes with their send
// combo, the viewer gifts and the banner queue. No screen state: the stage calls these and
// draws what they leave in the fields.
//
// The round, as the stage's routine runs it once a second of game time:
//   race.StartRound();                       // then refresh and wait 1 s
//   while (true) {
//       if (race.Tick() && race.secondsLeft <= 0) break;   // refresh after a tick
//       wait 1 s;
//   }
//   race.FinishRound();                      // the share lands on the target
//
// Share and steering arithmetic is single precision; every result that becomes a score is
// rounded to the nearest whole number, halves to even. Randomness comes from the world's
// random source. Main thread only.
#include <optional>

#include "game/live/GiftData.h"

struct liveThemeExcelItem;

class LiveRace {
public:
    static constexpr int kRoundSeconds = 30;
    static constexpr int kMinStartScore = 1000;
    static constexpr int kLikeGiftId = 0;
    static constexpr int kLikeValue = 10;
    static constexpr int kGiftCount = 5;
    static constexpr float kComboSeconds = 2.0f;
    static constexpr float kBannerSeconds = 1.2f;
    static constexpr int kFirstShow = 1;

    // --- fields, in the stage's order ---
    int themeId = 0;
    const liveThemeExcelItem* themeRow = nullptr;
    int playerScore = 0;  // the backed contestant
    int rivalScore = 0;
    int secondsLeft = kRoundSeconds;
    float winDraw = 0;         // the round's draw in [0, 1]
    float targetShare = 0.5f;  // the backed side's final share, 0.2 to 0.85
    bool likeUsed = false;     // a like since the round started
    bool paused = false;       // race ticks are skipped (the back dialog, the tutorial)
    bool raceOver = false;     // the banner queue stops
    int currentGiftId = -1;
    int currentGiftValue = 0;
    int sendCount = 1;  // gifts per press; never changed
    int comboCount = 1;
    int lastGiftId = -1;
    float lastGiftTime = 0;  // real seconds since start-up

    // The backed side's share of a + b; 0.5 when the sum is not above 0.
    static float ScoreShare(int a, int b);
    float Share() const { return ScoreShare(playerScore, rivalScore); }

    // A show's start (the stage's SetShow, once its effects are loaded): the analytics of a
    // start, the show count, the free banner, the theme row and a new session. A show id
    // without a row plays show 1 (logged).
    void BeginShow(int showId);
    // The theme row of a show id, or of show 1 when it has none (logged); null only when
    // show 1 has no row either.
    static const liveThemeExcelItem* ThemeRowOrFirst(int& showId);

    // --- the round ---
    // A new round: 30 s, no like yet, a new draw, both scores (basicScoreA + basicScoreB) / 2
    // (integer division) but at least 1000, and the target.
    void StartRound();
    // One second of the round; false when paused (nothing changed) or when the round has
    // already run out. At 11 s left the tutorial's like step ends and its gift step starts.
    bool Tick();
    // At 0 s: the target once more, and the share set to it.
    void FinishRound();

    // The win threshold and the target share after anything that can move the result.
    void UpdateWinTarget();
    // Gifts 1 to 4 sent this show (likes excluded).
    static int CountGiftsSent();
    float WinThresholdForGifts(int k) const;
    // The backed side's final share for a result and a gift count.
    static float TargetShareFor(bool win, int k);

    // Score gain of a second: uniform in [0, 100] for seconds 1 to 5, [100, 200] for 6 to
    // 10, [200, 300] for 11 to 15, [300, 400] after.
    static float RandomSecondGain(int elapsed);
    // Seconds 1 to 23: random surges that keep the race close.
    void SteerScoresEarly(float gain);
    // Raises the trailing side's score so the share lies in [low, high]; no score falls.
    void ClampScoreShare(float low, float high);
    // Seconds 24 and 25: the share moves toward the target by at most 0.025 or 0.03.
    void StepTowardTarget(int elapsed);
    // Raises one score so the share becomes t (limited to [0.01, 0.99]); no score falls.
    void SetScoreShare(float t);
    // Seconds 26 to 30: both scores grow, the rival's toward the target share.
    void DriveScoresToTarget(float gain);

    // --- the player's gifts ---
    // One gift sent by the player (the gift bar, the like button, the tutorial's gift):
    // its banner entry, one taken from the stock (never below 0: the free like and the
    // tutorial's gift go without stock), the score gain by the backed score before it,
    // the combo, the gift counted, the target and the day's gift value. Then the
    // tutorial's like step ends. Ids outside 0 to 4 are refused (logged).
    void GiftClick(int giftId, int value);
    // The like button: a like of value 10 in this round.
    void OnLikeBtnClick();
    // The score a gift adds at a backed score (giftValue param2 in thousandths).
    static int GiftScoreAdd(int giftId, int score);

    // --- viewer gifts and the banner ---
    // Queues one viewer's gift (an id by the chances of "liveGiftChance", a random avatar
    // and name) and answers the wait before the next, in seconds ("liveGiftTime" tenths;
    // 1 s when the list has no usable entry).
    float NextViewerGift();
    // The banner tick: the oldest queued gift when the race runs and the banner is free
    // (the banner is then busy); none otherwise.
    std::optional<GiftData> PopNextGiftBanner();
    // How long a shown banner stays: 1.2 s, or none for a player's gift 2 to 4 while its
    // full-screen effect shows or is due (the effect's close frees it). A held banner
    // whose effect has already gone frees after 1.2 s like the others.
    static std::optional<float> BannerHoldSeconds(const GiftData& gift, bool effectShownOrDue);
    // The banner is free again.
    static void CloseBarrage();

private:
    void OnGetBtnClick();
};
