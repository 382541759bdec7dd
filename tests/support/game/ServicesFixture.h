#pragma once
// A fresh world with the recording stand-ins, and short reads of what they were asked.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/core/DateTime.h"
#include "engine/platform/StandIns.h"
#include "game/services/PellixController.h"
#include "game/time/SDKTimer.h"
#include "tests/support/WorldFixture.h"

namespace servicestest {

// The three day counters as they follow every event's own parameters.
inline std::string WithDays(const std::string& params, int day = 1, int userDay = 1, int hour = 1) {
    std::string counters = "\"_day\":" + std::to_string(day) +
                           ",\"user_day\":" + std::to_string(userDay) +
                           ",\"user_24h\":" + std::to_string(hour) + "}";
    if (params == "{}") return "{" + counters;
    return params.substr(0, params.size() - 1) + "," + counters;
}

class ServicesTest : public testsupport::WorldTest {
protected:
    eng::platform::StandInSet& fakes() { return eng::platform::StandIns(); }
    eng::Prefs& prefs() { return world->prefs(); }

    // Sets the local clock (the wall clock's offset is 0 unless a test changes it).
    void SetLocal(int y, int mo, int d, int h = 0, int mi = 0, int s = 0) {
        eng::DateTime t(y, mo, d, h, mi, s);
        int64_t local = (t - eng::DateTime::UnixEpoch()).Ticks() / 10;
        wall().SetUtcMicros(local - int64_t(wall().LocalOffsetSeconds(0)) * 1000000);
    }

    // A new launch of the app on the same device: the bridge's process state is gone,
    // the stored values stay.
    void Launch() {
        SDKTimer::ClearTimers();
        PellixController::Reset();
        PellixController::Init();
    }

    // (event id, JSON) of every event the publisher plug-in received.
    std::vector<std::pair<std::string, std::string>> Events() {
        std::vector<std::pair<std::string, std::string>> out;
        for (const auto& c : fakes().log().Calls("publisher", "onNewEvent"))
            out.emplace_back(c.args[0].get<std::string>(),
                             c.args.size() > 1 ? c.args[1].get<std::string>() : "");
        return out;
    }
    std::vector<std::string> EventsNamed(const std::string& id) {
        std::vector<std::string> out;
        for (auto& [e, json] : Events())
            if (e == id) out.push_back(json);
        return out;
    }
    std::vector<std::string> Flushes() {
        std::vector<std::string> out;
        for (const auto& c : fakes().log().Calls("publisher", "flushCurrentUserInfo"))
            out.push_back(c.args[0].get<std::string>());
        return out;
    }
};

}  // namespace servicestest
