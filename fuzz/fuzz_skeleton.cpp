// Skeleton data from outside.
#include "engine/skeleton/SkeletonData.h"
#include "fuzz/FuzzSupport.h"

// Reads the input as skeleton bytes under a .json name, with an empty third argument.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Quiet();
    std::string error;
    eng::skel::SkeletonData::FromBytes(fuzz::Bytes(data, size), "fuzz.json", {}, error);
    return 0;
}
