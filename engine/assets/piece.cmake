# Pictures are decoded through SDL_image and encoded through SDL_image (JPG) or our PNG
# writer over zlib.
find_package(ZLIB REQUIRED)
target_link_libraries(${piece_target} PUBLIC PkgConfig::SDL2 PRIVATE ZLIB::ZLIB)
