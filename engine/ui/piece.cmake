# The UI draws text through FreeType.
pkg_check_modules(FREETYPE REQUIRED IMPORTED_TARGET freetype2)
target_link_libraries(${piece_target} PRIVATE PkgConfig::FREETYPE)
