#pragma once
// Where the wardrobe and the dress-up screens meet code outside their folder. They never
// include the features that come later (duels, outfit of the day, the tutorial's steps,
// collections): the executable, which sees them all, fills these slots
// (app/FeatureLinks.cpp). An empty slot answers as if no duel theme or OOTD topic runs
// and logs its name once. Screens of other features open through game/nav instead.
#include <string>

#include "game/nav/NavSlot.h"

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

namespace DressLinks {

// The theme of the current duel (a "Theme" row, an "EventTheme" row in a ranking event).
extern NavSlot<int()> duelThemeId;
// The current outfit-of-the-day phase, which is the "ootd" row of the topic.
extern NavSlot<int()> ootdRankPhase;
// The tutorial's step calls: an event of a step, a step over, the step to come back to.
extern NavSlot<int> eventGuide;
extern NavSlot<int> overGuideForStep;
extern NavSlot<int> saveGuideForStep;
// A piece unlocked by a reward request counts for the video collections.
extern NavSlot<int> addAdDress;

}  // namespace DressLinks

// The duel model as the dress-up screen's duel modes use it; without it a duel mode shows
// the default outfit and refuses to save.
namespace DressDuelLinks {

extern NavSlot<> init;                                  // the duel outfit anew
extern NavSlot<const DressRoleData*()> dressRoleData;   // the duel outfit
extern NavSlot<const DressRoleData&> setDressRoleData;  // the submitted outfit
extern NavSlot<int()> sceneId;                          // which theme picture
extern NavSlot<int()> getDressScore;
extern NavSlot<bool()> isOver;     // the score reaches the duel minimum
extern NavSlot<bool()> isCanSave;  // the duel's rule accepts the outfit
extern NavSlot<int> setRandomCharacterB;
extern NavSlot<> calculateScore;
extern NavSlot<> getNowDressString;

}  // namespace DressDuelLinks
