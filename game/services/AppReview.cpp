/*
 * Runs the store's review dialog as a coroutine on the GameConfig object. Install puts
 * OpenAndroidReview into the Android platform's opener slot, and that starts the routine, which
 * waits for the request's answer before it launches the dialog.
 */
#include "game/services/AppReview.h"

#include <memory>
#include <string>

#include "engine/log/Log.h"
#include "engine/platform/AdsSdk.h"
#include "game/services/GameConfig.h"
#include "game/services/NativeController.h"
#include "game/services/NativePlatform.h"

void AppReview::OpenReview() {
    NativeController::OpenReview();
}

void AppReview::Install() {
    AndroidNativePlatform::ReviewOpener() = &AppReview::OpenAndroidReview;
}

void AppReview::OpenAndroidReview() {
    // Without a GameConfig object there is nothing to run the routine, and the call does nothing.
    if (GameConfig* config = GameConfig::Instance()) config->StartRoutine(ReviewFlowRoutine());
}

eng::Routine AppReview::ReviewFlowRoutine() {
    struct Flow {
        bool requested = false;
        int error = 0;
        std::string info;
        bool launched = false;
        bool success = false;
    };
    // The callbacks share ownership of the state, so an answer that comes after the routine has
    // been destroyed still writes to live memory.
    auto flow = std::make_shared<Flow>();
    eng::platform::IReviewService& review = eng::platform::Review();
    review.RequestReviewFlow([flow](int error, const std::string& info) {
        flow->requested = true;
        flow->error = error;
        flow->info = info;
    });
    eng::WaitUntil requested([flow] { return flow->requested; });
    co_await requested;
    if (flow->error != 0) {
        eng::Log::Info("requestFlowOperation:" + std::to_string(flow->error));
        co_return;
    }
    eng::platform::Review().LaunchReviewFlow(flow->info, [flow](bool ok) {
        flow->launched = true;
        flow->success = ok;
    });
    eng::WaitUntil launched([flow] { return flow->launched; });
    co_await launched;
    if (flow->success) eng::Log::Info("open review over !");
}
