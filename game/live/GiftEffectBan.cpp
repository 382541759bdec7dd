// Placeholder until the gift flight lands; replaced whole by its own file.
#include "game/live/GiftEffectBan.h"

#include "engine/log/Log.h"

GiftEffectBan::GiftEffectBan(eng::Transform*) {}
GiftEffectBan::~GiftEffectBan() = default;
void GiftEffectBan::SetShow(int, eng::Vec3) {
    eng::Log::Error("GiftEffectBan::SetShow is not built yet");
}
void GiftEffectBan::Clean() {}
