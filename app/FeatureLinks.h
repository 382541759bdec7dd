#pragma once
// Links between features that may not include each other. The executable sees them all,
// so it installs each feature's hook into the one it waits for.
class FeatureLinks {
public:
    // The rate-us reward grants its pieces through the wardrobe; the wardrobe reads the
    // duel's theme from the duel, and the dress-up screen's duel modes use the duel model.
    static void Install();
};
