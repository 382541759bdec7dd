# Pictures are decoded and encoded through SDL_image.
target_link_libraries(engine PUBLIC PkgConfig::SDL2)
