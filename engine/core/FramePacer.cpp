#include "engine/core/FramePacer.h"

#include <algorithm>

namespace eng {

FramePlan PlanNextFrame(double due, double spent, double budget) {
    FramePlan plan;
    plan.sleep = std::max(0.0, budget - spent);
    // An event that comes during the sleep is taken by the frame after it.
    plan.wait = std::max(0.0, due - std::max(spent, budget));
    return plan;
}

}  // namespace eng
