# The UI draws text through SDL_ttf.
target_link_libraries(engine PUBLIC PkgConfig::SDL2)
