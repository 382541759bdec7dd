#pragma once
// The first scene's object that the native side addresses by name with its start
// messages ("InitGameSDK", "InitAdsMethod").
#include "engine/core/Component.h"

class NativeCallGame : public eng::Script {
public:
    static constexpr const char* kObjectName = "NativeCallGame";
    bool OnMessage(const std::string& method, const std::string& argument) override;
    const char* ClassName() const override { return "NativeCallGame"; }
};
