#pragma once
// The attribution adapter: starts the attribution SDK with the configured key and app
// id, names the player to it, reports two device properties, receives its conversion
// results (messages from the native side) and sends it two kinds of milestones: online
// minutes in the first hour and the count of adverts shown (devices of 3 GB or more).
#include <string>

#include "game/events/EventSubscriptions.h"
#include "game/util/MonoSingleton.h"

class AttributionManager : public MonoSingleton<AttributionManager> {
public:
    std::string DevKey;
    std::string AppId;
    bool getConversionData = true;
    int DeviceMemoryGb = 0;  // 0 until the SDK has started

    void Init(const std::string& devKey, const std::string& appId);
    bool CheckDevKey();
    void StartAttribution();
    void ReportDeviceProperties();
    void OnOnlineTimeTick();
    void OnAdCountChanged();

    void Awake() override;
    void OnDestroy() override;
    // The four conversion callbacks, each with the SDK's result text.
    bool OnMessage(const std::string& method, const std::string& argument) override;

private:
    EventSubscriptions listening_;
};
