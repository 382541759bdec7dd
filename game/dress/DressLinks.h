#pragma once
// Where the wardrobe and the dress-up screens meet code outside their folder. They never
// include the features that come later (duels, outfit of the day, the tutorial's steps,
// collections): the executable, which sees them all, installs them here
// (app/FeatureLinks.cpp). Without an installed link the wardrobe behaves as if no duel
// theme or OOTD topic runs, and the screens skip the call (see each member). Screens of
// other features open through game/nav instead.
#include <functional>
#include <string>

class DressRoleData;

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

// The duel model (PKManager) as the dress-up screen's duel modes use it.
struct DressDuelLinks {
    std::function<void()> init;                                  // Init: the duel outfit anew
    std::function<const DressRoleData*()> dressRoleData;         // the duel outfit
    std::function<void(const DressRoleData&)> setDressRoleData;  // the submitted outfit
    std::function<int()> sceneId;                                // which theme picture
    std::function<int()> getDressScore;
    std::function<bool()> isOver;     // the score reaches the duel minimum
    std::function<bool()> isCanSave;  // the duel's rule accepts the outfit
    std::function<void(int mode)> setRandomCharacterB;
    std::function<void()> calculateScore;
    std::function<void()> getNowDressString;

    bool Installed() const { return static_cast<bool>(dressRoleData); }
};

struct DressLinks {
    // The theme of the current duel (a "Theme" row, an "EventTheme" row in a ranking
    // event): PKManager's ThemeID.
    std::function<int()> duelThemeId;
    // The current outfit-of-the-day phase, which is the "ootd" row of the topic:
    // OOTDRankManager's rankPhase.
    std::function<int()> ootdRankPhase;
    // The duel model; without it a duel mode shows the default outfit and refuses to save.
    DressDuelLinks duel;
    // The tutorial's step calls (GuideManager.EventGuide, OverGuideForStep with true,
    // SaveGuideForStep); without them the steps are not advanced.
    std::function<void(int step)> eventGuide;
    std::function<void(int step)> overGuideForStep;
    std::function<void(int step)> saveGuideForStep;
    // A piece unlocked by a reward request counts for the video collections
    // (CollectManager.AddAdDress).
    std::function<void(int id)> addAdDress;

    int DuelThemeId() const { return duelThemeId ? duelThemeId() : 0; }
    int OotdRankPhase() const { return ootdRankPhase ? ootdRankPhase() : 0; }
    void EventGuide(int step) const {
        if (eventGuide) eventGuide(step);
    }
    void OverGuideForStep(int step) const {
        if (overGuideForStep) overGuideForStep(step);
    }
    void SaveGuideForStep(int step) const {
        if (saveGuideForStep) saveGuideForStep(step);
    }
    void AddAdDress(int id) const {
        if (addAdDress) addAdDress(id);
    }
};
