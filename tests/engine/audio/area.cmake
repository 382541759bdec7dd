# The Ogg tests make their input with the reference Vorbis encoder.
if(TARGET test_engine_audio)
  pkg_check_modules(VORBISENC REQUIRED IMPORTED_TARGET vorbisenc vorbis ogg)
  target_link_libraries(test_engine_audio PRIVATE PkgConfig::VORBISENC)
endif()
