#pragma once
// Where the wardrobe meets code outside its folder. It never includes the doll or the
// features that come later (duels, outfit of the day): the executable, which sees them
// all, installs them here (app/FeatureLinks.cpp). Without an installed link the wardrobe
// behaves as if no duel theme or OOTD topic runs.
#include <functional>
#include <string>

// What the wardrobe rules ask of a doll: one piece on or off. The doll view answers it;
// a null doll means "the outfit only" (a copy being made fit to store).
class IDressDoll {
public:
    virtual ~IDressDoll() = default;
    // Puts one piece on; with `clashCheck` the doll hides what the piece covers.
    virtual void WearOn(const std::string& id, bool clashCheck) = 0;
    // Takes one piece off; with `restore` the doll shows again what it had hidden for it.
    virtual void TakeOff(const std::string& id, bool restore) = 0;
};

struct DressLinks {
    // The theme of the current duel (a "Theme" row, an "EventTheme" row in a ranking
    // event): PKManager's ThemeID.
    std::function<int()> duelThemeId;
    // The current outfit-of-the-day phase, which is the "ootd" row of the topic:
    // OOTDRankManager's rankPhase.
    std::function<int()> ootdRankPhase;

    int DuelThemeId() const { return duelThemeId ? duelThemeId() : 0; }
    int OotdRankPhase() const { return ootdRankPhase ? ootdRankPhase() : 0; }
};
