// A material from outside.
#include "engine/ui/Material.h"
#include "fuzz/FuzzSupport.h"

// Parses the input as material JSON; a reported error is an ordinary outcome here.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Quiet();
    std::string error;
    eng::Material::FromJson(fuzz::Text(data, size), error);
    return 0;
}
