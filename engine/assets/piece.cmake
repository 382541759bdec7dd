# Pictures are decoded and encoded through SDL_image.
target_link_libraries(${piece_target} PUBLIC PkgConfig::SDL2)
