// A shader from outside.
#include "engine/ui/Shader.h"
#include "fuzz/FuzzSupport.h"

// Parses the input as shader text; the shader and error text are dropped.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Quiet();
    std::string error;
    eng::Shader::FromText(fuzz::Text(data, size), error);
    return 0;
}
