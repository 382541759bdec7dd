// An animator controller from outside.
#include "engine/anim/AnimatorController.h"
#include "fuzz/FuzzSupport.h"

// Parses the input as controller JSON under a fixed asset path; the result and error text are
// dropped.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Quiet();
    std::string error;
    eng::AnimatorController::FromJson(fuzz::Text(data, size), "Anim/Fuzz.json", error);
    return 0;
}
