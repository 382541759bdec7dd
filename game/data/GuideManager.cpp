/*
 * Keeps the tutorial step in memory and its checkpoint in a preference: Init loads it,
 * OverGuideForStep advances memory only, and SaveGuideForStep alone stores.
 */
#include "game/data/GuideManager.h"

#include <charconv>
#include <string>

#include "engine/log/Log.h"
#include "game/resources/EaseUse.h"

void GuideManager::Init() {
    std::string text = EaseUse::GetPrefsData(kStepKey, "1");
    int step = 1;
    auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), step);
    if (text.empty() || ec != std::errc() || ptr != text.data() + text.size()) {
        // Only decimal steps are ever stored; anything else restarts the tutorial's count.
        eng::Log::Warning("[GuideManager] unreadable \"" + std::string(kStepKey) + "\": \"" + text +
                          "\"; starting at step 1");
        // The parse may already have written a leading number: "7x" leaves 7 in step.
        step = 1;
    }
    moduleStep = step;
}

void GuideManager::OverGuideForStep(int step, bool /*flag*/) {
    if (step == moduleStep) ++moduleStep;
}

void GuideManager::SaveGuideForStep(int step) {
    // With moduleStep 5, saving 4 does nothing, while 5 is stored.
    if (step < moduleStep) return;
    EaseUse::SetPrefsData(kStepKey, std::to_string(step));
}
