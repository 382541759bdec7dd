#pragma once
// The start-up of the outside services, before the first scene: config tables, service
// ids, crash reporter, publisher bridge, attribution object, second analytics SDK, ad
// facade (only when the native side allows adverts), in that order, each step after the
// first logging one line as it starts. The native side's start message runs the same
// chain from the publisher bridge on. The chain runs once per process, whichever entry
// reaches it first; the ad step may run again on the native side's "InitAdsMethod".
class SDKManager {
public:
    static void InitSDK();
    static void InitSDK_IOS();

    static void InitSDKIDs();
    static void InitCrashReporter();
    static void InitPellix();
    static void InitAttribution();
    static void InitAnalyticsCollection();
    static void InitPrimaryAds();

    static bool started() { return started_; }
    static void Reset();

private:
    static void RunFromPellix();
    static inline bool started_ = false;
};
