/*
 * Defines the event's outgoing calls as slots without a fallback; the string is the name its
 * warning prints, and an unfilled slot answers false, a null pointer or nothing.
 */
#include "game/ootd/OOTDLinks.h"

namespace OOTDLinks {

NavSlot<const std::string&, bool> RandomMomentsDataByTag{"OOTD.randomMomentsDataByTag"};
NavSlot<std::shared_ptr<MomentsRecords::MomentsData>()> GetOOTDMomentsData{
    "OOTD.getOOTDMomentsData"};
NavSlot<bool(int, std::function<void()>)> OOTDRewardSetShow{"OOTD.ootdRewardSetShow"};
NavSlot<bool(int, std::function<void()>)> OOTDReward2SetShow{"OOTD.ootdReward2SetShow"};
NavSlot<> PhaseStarted{"OOTD.phaseStarted"};

}  // namespace OOTDLinks
