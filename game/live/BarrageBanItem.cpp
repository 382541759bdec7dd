// Placeholder until the banner lands; replaced whole by its own file.
#include "game/live/BarrageBanItem.h"

#include "engine/log/Log.h"

BarrageBanItem::BarrageBanItem(eng::Transform*) {}
BarrageBanItem::~BarrageBanItem() = default;
void BarrageBanItem::SetShow(const GiftData&) {
    eng::Log::Error("BarrageBanItem::SetShow is not built yet");
}
