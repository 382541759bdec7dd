# Unicode character facts come from ICU.
pkg_check_modules(ICU REQUIRED IMPORTED_TARGET icu-uc)
target_link_libraries(${piece_target} PRIVATE PkgConfig::ICU)
