# Sound through SDL_mixer; Ogg Vorbis decoded with libvorbisfile.
pkg_check_modules(VORBISFILE REQUIRED IMPORTED_TARGET vorbisfile)
target_link_libraries(${piece_target} PUBLIC PkgConfig::SDL2 PRIVATE PkgConfig::VORBISFILE)
