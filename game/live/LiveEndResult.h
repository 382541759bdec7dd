#pragma once
// What a live show's result pays and counts, for the result screen to show and claim: the
// base diamonds and likes, on a win a bonus for the likes (by tier) and for each gift sent
// (its diamond value), the statistics, streaks and achievements of the result, and the
// claim's accounting.
//
//   LiveEndResult result = LiveEndResult::Settle(themeId);   // once, as the screen opens
//   ... result.ClaimHome() or result.ClaimNext() at the first claim, the coins fly ...
//   the screen saves after the last coin.
//
// The show number advances at the claim, saved with it, so a result left unclaimed (the
// app closed on it) replays the same show. Nothing here saves. Main thread only.
#include <array>

class LiveEndResult {
public:
    static constexpr int kGiftCount = 5;
    // Achievement roles (content/settings/achievements.json).
    static constexpr const char* kFirstShowRole = "liveFirstShow";
    static constexpr const char* kStreakRole = "liveStreak";
    static constexpr const char* kWins3Role = "liveWins3";
    static constexpr const char* kWins10Role = "liveWins10";
    static constexpr const char* kDiamondsRole = "liveDiamonds";  // both diamond achievements

    int themeId = 0;
    bool win = false;
    bool showNextButton = false;  // every result but the first show's
    int totalDiamonds = 0;        // the base, plus the rounded bonus when gifts are shown
    int baseDiamonds = 0;         // "liveBasicRewards"' diamonds
    int roundedBonus = 0;         // the bonus as shown and paid (halves to even); 0 unshown
    float bonusDiamonds = 0;
    int bonusCount = 0;
    int baseLikes = 0;
    bool giftsShown = false;                   // a like or a gift was sent this show
    std::array<int, kGiftCount> giftCounts{};  // sent this show, by gift id, as listed

    // The diamonds a win adds for the likes sent: 30 above 120, 20 for 60 to 120, 10 for 30
    // to 59, 5 for 10 to 29, none below 10.
    static int GiftTierBonus(int likes);

    // The result of the show that just raced (LiveManager's isPlayerWin and giftList):
    // what it pays, and its statistics, streak, achievements and analytics.
    static LiveEndResult Settle(int themeId);

    // Claim and go home: the tutorial's result step ends, then the accounting.
    void ClaimHome() const;
    // Claim and play the next show: an entrance counted, then the accounting.
    void ClaimNext() const;

private:
    // Either claim: the day's live diamonds and both diamond achievements by the whole
    // amount, the base likes into the stock, and the next show number.
    void Account() const;
};
