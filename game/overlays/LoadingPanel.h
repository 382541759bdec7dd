#pragma once
// The loading curtain for every change of activity, on the loading layer. A request runs
// `call` behind the curtain (never in the caller's frame) and `endCall` just before the
// curtain lifts, each at most once; either may be empty. Requests made while the curtain is
// up share it; the first whose end comes lifts it, and a later one's end still runs its
// endCall and finds the curtain gone.
//   LoadingPanel::Ins()->SetAniShow([] { MainPanel::Ins()->SetShow(); }, nullptr);
#include <functional>

#include "game/resources/AssetsPath.h"
#include "game/ui/UiScreen.h"

class LoadingPanel : public UiScreen<LoadingPanel> {
public:
    static constexpr const char* LoadPath = AssetsPath::LoadingPanel;
    static constexpr UiLayer kLayer = UiLayer::Load;

    // Game seconds after the request.
    static constexpr float kPlainCall = 0.1f;
    static constexpr float kPlainEnd = 2.f;
    static constexpr float kAniCall = 0.5f;
    static constexpr float kAniUnload = 1.f;
    // After the asset caches are emptied.
    static constexpr float kAniEnd = 0.5f;

    // The plain curtain: `call` after 0.1 s, `endCall` and the lift after 2 s.
    void SetShow(std::function<void()> call, std::function<void()> endCall);
    // The animated curtain: the OOTD board's rivals drift at once; `call` after 0.5 s;
    // after 1 s the app root empties the asset caches, and 0.5 s after that `endCall` runs
    // and the curtain lifts.
    void SetAniShow(std::function<void()> call, std::function<void()> endCall);
};
