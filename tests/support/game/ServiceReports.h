#pragma once
// Short reads of what the recording stand-ins were asked: the achievement reports and the
// analytics events of a name.
#include <string>
#include <vector>

#include "engine/platform/StandIns.h"

namespace testsupport {

// The achievement reports since the log was last cleared: "inc pk3 1", "steps pkStreak 2",
// "unlock draw".
inline std::vector<std::string> AchievementReports() {
    std::vector<std::string> out;
    for (const auto& c : eng::platform::StandIns().log().Calls("gameServices")) {
        std::string id = c.args[0].get<std::string>();
        if (c.call == "IncrementAchievement")
            out.push_back("inc " + id + " " + std::to_string(c.args[1].get<int>()));
        else if (c.call == "SetStepsAtLeast")
            out.push_back("steps " + id + " " + std::to_string(c.args[1].get<int>()));
        else if (c.call == "UnlockAchievement")
            out.push_back("unlock " + id);
    }
    return out;
}

// The parameters of each analytics event of that name, as JSON text.
inline std::vector<std::string> AnalyticsEvents(const std::string& name) {
    std::vector<std::string> out;
    for (const auto& c : eng::platform::StandIns().log().Calls("publisher", "onNewEvent"))
        if (c.args[0].get<std::string>() == name) out.push_back(c.args[1].get<std::string>());
    return out;
}

}  // namespace testsupport
