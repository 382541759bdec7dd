// A scripted-player script from outside.
#include "app/ScriptPlayer.h"
#include "fuzz/FuzzSupport.h"

// Parses the input as script text without playing it; parse errors are ignored.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Quiet();
    std::string error;
    ScriptPlayer::Parse(fuzz::Text(data, size), error);
    return 0;
}
