#pragma once
// SDL2's functions, loaded the first time a piece needs them (a window, a sound device, a
// picture only SDL_image reads) instead of at start: SDL2 brings some fifty libraries with
// it (display and sound servers and their helpers), whose loading and binding would cost a
// headless start more than its own work up to the title.
//
//   std::string error;
//   if (!eng::Sdl(error)) ...  // one error line was logged; `error` says why
//   eng::sdl->InitSubSystem(SDL_INIT_VIDEO);
//
// SDL's own macros and types are used as they stand; SDL_BlitSurface is `UpperBlit`.
#include <SDL.h>

#include <string>

namespace eng {

// clang-format off
#define ENG_SDL_FUNCTIONS(X) \
    X(GetError) X(SetHint) X(InitSubSystem) X(QuitSubSystem) X(WasInit) X(CreateWindow) \
    X(DestroyWindow) X(GetWindowID) X(GetWindowSize) X(GetWindowSurface) X(UpdateWindowSurface) \
    X(GetDisplayUsableBounds) X(PollEvent) X(PushEvent) X(WaitEventTimeout) X(RegisterEvents) \
    X(StartTextInput) X(StopTextInput) X(CreateRGBSurfaceWithFormat) \
    X(CreateRGBSurfaceWithFormatFrom) X(FreeSurface) X(LockSurface) X(UnlockSurface) \
    X(ConvertSurfaceFormat) X(ConvertPixels) X(FillRect) X(MapRGB) X(SetSurfaceBlendMode) \
    X(UpperBlit) X(RWFromConstMem) X(AllocRW) X(FreeRW) X(RWclose)
// clang-format on

struct SdlApi {
#define ENG_SDL_POINTER(name) decltype(&SDL_##name) name = nullptr;
    ENG_SDL_FUNCTIONS(ENG_SDL_POINTER)
#undef ENG_SDL_POINTER
};

// Loaded once for the process, from any thread; null when SDL2 cannot be loaded.
const SdlApi* Sdl(std::string& error);
// The functions once Sdl() has answered with them (a window or device that is open):
// `sdl->PollEvent(&e)`.
const SdlApi& SdlLoaded();
struct LoadedSdl {
    const SdlApi* operator->() const { return &SdlLoaded(); }
};
inline constexpr LoadedSdl sdl{};

}  // namespace eng
