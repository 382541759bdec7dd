#pragma once
// The ad facade. Only what the start-up and the publisher bridge need is here: Init
// (the adapters and the request paths come with the ads issue, which fills this class)
// and the playing state that names the reason of a focus loss.
class AdsController {
public:
    // Starts the adapters once; a second call returns at once.
    static void Init();
    static bool IsInitialised() { return initialised_; }
    // True while a rewarded or interstitial advert is on screen.
    static bool GetIsPlayingRewardAdOrInsertAd() { return rewardPlaying_ || insertPlaying_; }

    static void Reset();

private:
    static inline bool initialised_ = false;
    static inline bool rewardPlaying_ = false;
    static inline bool insertPlaying_ = false;
};
