#include "game/overlays/LoadingPanel.h"

#include <memory>
#include <utility>

#include "game/nav/Nav.h"
#include "game/time/Timer.h"

namespace {

// One request, held only by its pending timeouts.
struct Request {
    std::function<void()> call;
    std::function<void()> endCall;
    eng::Handle<LoadingPanel> curtain;
};

void RunCall(Request& request) {
    if (auto call = std::exchange(request.call, nullptr)) call();
}

void RunEnd(Request& request) {
    if (auto endCall = std::exchange(request.endCall, nullptr)) endCall();
    // Gone when an earlier request's end has lifted it.
    if (LoadingPanel* curtain = request.curtain.get()) curtain->Hide();
}

// Timeouts on game time; without an owner, so they run when the curtain is gone.
void After(float seconds, std::function<void()> action) {
    Timer::SetTimeout(seconds, Action::Lambda(std::move(action)));
}

}  // namespace

void LoadingPanel::SetShow(std::function<void()> call, std::function<void()> endCall) {
    Show();
    auto request = std::make_shared<Request>(Request{std::move(call), std::move(endCall), this});
    After(kPlainCall, [request] { RunCall(*request); });
    After(kPlainEnd, [request] { RunEnd(*request); });
}

void LoadingPanel::SetAniShow(std::function<void()> call, std::function<void()> endCall) {
    Show();
    Nav::OOTDRankListChange();
    auto request = std::make_shared<Request>(Request{std::move(call), std::move(endCall), this});
    After(kAniCall, [request] { RunCall(*request); });
    After(kAniUnload, [request] {
        Nav::PlayUnLoadAs([request] { After(kAniEnd, [request] { RunEnd(*request); }); });
    });
}
