// A picture from outside, through our PNG reader and the library's.
#include <cstring>

#include "engine/assets/ImageCodec.h"
#include "engine/assets/PngReader.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Quiet();
    std::string error;
    eng::DecodeImage(data, size, error);
    // Where both readers take a file, they read the same picture; pixels only without a
    // transparency chunk, which the library shows in false colours for grey pictures.
    if (auto ours = eng::ReadPng(data, size)) {
        auto library = eng::DecodeImageWithLibrary(data, size, error);
        if (library) {
            if (library->width != ours->width || library->height != ours->height) __builtin_trap();
            const bool trns = memmem(data, size, "tRNS", 4) != nullptr;
            if (!trns && library->pixels != ours->pixels) __builtin_trap();
        }
    }
    return 0;
}
