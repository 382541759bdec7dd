#pragma once
// First-time flags, totals, streaks and the ten daily counters, kept inside the save
// record. Fields in declaration order: that is also the order of the JSON members.
class GameStatistical {
public:
    bool isFirstPKLose = true;
    bool isFirstThemeLose = true;
    bool isFirstTheme = true;
    bool isFirstLive = true;
    bool isFirstComplete = true;  // set true again by every daily reset
    bool isFirstLogin = true;

    // The ten daily counters: these nine in a row and themeCount.
    int rentalDressCount = 0;
    int pkWinCount = 0;
    int momentsCutCount = 0;
    int momentsLikeCount = 0;
    int liveGiftValue = 0;
    int dressChangeCount = 0;
    int diamondConsumeCount = 0;
    int liveDiamondReward = 0;
    int liveWinCount = 0;
    int themeCount = 0;

    int pkAllCount = 0;
    int pkWinAllCount = 0;
    int pkWinAchieveCount = 0;
    int themeWinAllCount = 0;
    int themeWinStreak = 0;
    int pkWinStreak = 0;
    int liveWinStreak = 0;
    int pkLowProbability = 100;
    int pkThemeID = 1;
    int ThemeAllCount = 0;
    int liveAllCount = 0;
    int dressOpenAllCount = 0;
    int GuideEventID = 0;

    // The daily reset: the ten counters to 0, isFirstComplete true.
    void Clean() {
        rentalDressCount = pkWinCount = momentsCutCount = momentsLikeCount = liveGiftValue = 0;
        dressChangeCount = diamondConsumeCount = liveDiamondReward = liveWinCount = 0;
        themeCount = 0;
        isFirstComplete = true;
    }

    template <class Self, class Visit>
    static void Fields(Self& s, Visit& v) {
        v("isFirstPKLose", s.isFirstPKLose);
        v("isFirstThemeLose", s.isFirstThemeLose);
        v("isFirstTheme", s.isFirstTheme);
        v("isFirstLive", s.isFirstLive);
        v("isFirstComplete", s.isFirstComplete);
        v("isFirstLogin", s.isFirstLogin);
        v("rentalDressCount", s.rentalDressCount);
        v("pkWinCount", s.pkWinCount);
        v("momentsCutCount", s.momentsCutCount);
        v("momentsLikeCount", s.momentsLikeCount);
        v("liveGiftValue", s.liveGiftValue);
        v("dressChangeCount", s.dressChangeCount);
        v("diamondConsumeCount", s.diamondConsumeCount);
        v("liveDiamondReward", s.liveDiamondReward);
        v("liveWinCount", s.liveWinCount);
        v("themeCount", s.themeCount);
        v("pkAllCount", s.pkAllCount);
        v("pkWinAllCount", s.pkWinAllCount);
        v("pkWinAchieveCount", s.pkWinAchieveCount);
        v("themeWinAllCount", s.themeWinAllCount);
        v("themeWinStreak", s.themeWinStreak);
        v("pkWinStreak", s.pkWinStreak);
        v("liveWinStreak", s.liveWinStreak);
        v("pkLowProbability", s.pkLowProbability);
        v("pkThemeID", s.pkThemeID);
        v("ThemeAllCount", s.ThemeAllCount);
        v("liveAllCount", s.liveAllCount);
        v("dressOpenAllCount", s.dressOpenAllCount);
        v("GuideEventID", s.GuideEventID);
    }
};
