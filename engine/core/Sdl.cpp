/*
 * Binds the listed SDL functions by name into one table, built on first use and shared by every
 * later caller.
 */
#include "engine/core/Sdl.h"

#include <memory>

#include "engine/core/SharedLibrary.h"

namespace eng {

namespace {
struct Loaded {
    std::unique_ptr<SdlApi> api;
    std::string error;
};

Loaded Load() {
    // The library stays loaded: SDL's threads (sound, events) may still run its code.
    static SharedLibrary lib("libSDL2-2.0.so.0");
    Loaded out;
    out.api = std::make_unique<SdlApi>();
#define ENG_SDL_BIND(name) lib.Bind(out.api->name, "SDL_" #name);
    // Binding comes before the Loaded() check because that check also covers missing functions;
    // one missing name drops the whole table.
    ENG_SDL_FUNCTIONS(ENG_SDL_BIND)
#undef ENG_SDL_BIND
    if (!lib.Loaded()) {
        out.error = lib.error();
        out.api.reset();
    }
    return out;
}

const Loaded& Instance() {
    // A failed load is kept as well, so later calls do not retry.
    static const Loaded loaded = Load();
    return loaded;
}
}  // namespace

const SdlApi* Sdl(std::string& error) {
    error = Instance().error;
    return Instance().api.get();
}

// Needs an earlier Sdl() call that returned non-null, as the pointer is not checked.
const SdlApi& SdlLoaded() {
    return *Instance().api;
}

}  // namespace eng
