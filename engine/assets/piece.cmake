# Pictures are decoded by our PNG reader over libdeflate, or else through SDL_image (loaded
# at run time), and encoded through SDL_image (JPG) or our PNG writer over zlib.
find_package(ZLIB REQUIRED)
pkg_check_modules(LIBDEFLATE REQUIRED IMPORTED_TARGET libdeflate)
target_link_libraries(${piece_target} PRIVATE ZLIB::ZLIB PkgConfig::LIBDEFLATE)
