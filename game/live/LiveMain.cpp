// Placeholder until the stage lands; replaced whole by its own file.
#include "game/live/LiveMain.h"

#include "engine/log/Log.h"

void LiveMain::LoadEffect(int) {
    eng::Log::Error("LiveMain::LoadEffect is not built yet");
}
void LiveMain::ContinueChoose() {
    eng::Log::Error("LiveMain::ContinueChoose is not built yet");
}
void LiveMain::GiftClick(int, int) {
    eng::Log::Error("LiveMain::GiftClick is not built yet");
}
void LiveMain::PutSliderBan(eng::Transform*) {
    eng::Log::Error("LiveMain::PutSliderBan is not built yet");
}
void LiveMain::ResetSliderBan() {
    eng::Log::Error("LiveMain::ResetSliderBan is not built yet");
}
void LiveMain::HideBarrage() {
    eng::Log::Error("LiveMain::HideBarrage is not built yet");
}
void LiveMain::Hide() {
    UiBase::Hide();
}
