#pragma once
// Links between features that may not include each other. The executable sees them all,
// so it installs each feature's hook into the one it waits for.
class FeatureLinks {
public:
    // The rate-us reward grants its pieces through the wardrobe and shows them in the reward
    // popup; the home popup queue opens its screens; the wardrobe reads the duel's theme and
    // the dress-up screen's duel modes use the duel model and lead to the duel screens; the
    // reveal opens the duel's result screen; the screen manager opens the title screen, which
    // leads home; a debug build's run-mode object finds its panel.
    static void Install();
};
