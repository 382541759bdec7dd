# Sound through SDL_mixer, loaded at run time (only its headers at build time); Ogg Vorbis
# decoded with libvorbisfile.
pkg_check_modules(VORBISFILE REQUIRED IMPORTED_TARGET vorbisfile)
target_include_directories(${piece_target} PRIVATE ${SDL2_MIXER_INCLUDE_DIRS})
target_link_libraries(${piece_target} PRIVATE PkgConfig::VORBISFILE ${CMAKE_DL_LIBS})
