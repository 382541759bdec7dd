# The UI draws text through SDL_ttf.
target_link_libraries(${piece_target} PUBLIC PkgConfig::SDL2)
