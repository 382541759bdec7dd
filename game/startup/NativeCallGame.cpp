/*
 * Maps the native side's message names to SDKManager's start steps; false tells the caller the
 * name was not handled.
 */
#include "game/startup/NativeCallGame.h"

#include "game/startup/SDKManager.h"

bool NativeCallGame::OnMessage(const std::string& method, const std::string& /*argument*/) {
    if (method == "InitGameSDK") {
        SDKManager::InitSDK_IOS();
        return true;
    }
    if (method == "InitAdsMethod") {
        SDKManager::InitPrimaryAds();
        return true;
    }
    return false;
}
