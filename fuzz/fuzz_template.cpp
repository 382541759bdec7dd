// A screen template from outside, with every component the game registers.
#include "engine/templates/Template.h"
#include "fuzz/FuzzSupport.h"
#include "game/main/GameBoot.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool installed = [] {
        fuzz::Quiet();
        GameBoot::Install();
        return true;
    }();
    (void)installed;
    std::string error;
    // Assets the template names are answered as missing: the reader must say so cleanly.
    eng::Template::FromJson(
        fuzz::Text(data, size), "Fuzz/X.json",
        [](const std::string&, eng::AssetType, std::string& why) {
            why = "not in the fuzz run";
            return std::shared_ptr<eng::Asset>();
        },
        error);
    return 0;
}
