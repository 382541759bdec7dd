// An audio clip from outside (any format the decoder takes).
#include "engine/audio/AudioClip.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Quiet();
    std::string error;
    eng::AudioClip::FromBytes(data, size, "fuzz", error);
    return 0;
}
